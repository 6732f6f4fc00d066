/*
 * Keeps each object's local pose and derives its world pose on demand. Setters store local values
 * and mark the cached matrix of the branch stale; LocalToWorld rebuilds it from the parent's
 * matrix at the next read. World setters convert into the parent's space and then use the local
 * ones. Parent pointers and child lists are changed together, and SetParent also tells the object
 * whether it is now a root, which updates its activity.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/scene/scene_object.h"

namespace Mirrorling {

MIRRORLING_REGISTER(Transform);

void Transform::Describe(Type<Transform>& type) {
    type.Method("SetLocalPosition", &Transform::SetLocalPosition)
        .Method("SetLocalRotation", &Transform::SetLocalRotation)
        .Method("SetLocalScale", &Transform::SetLocalScale)
        .Method("SetPosition", &Transform::SetPosition)
        .Method("SetRotation", &Transform::SetRotation);
}

void Transform::Moved() {
    // A stale transform has only stale descendants, because reading a child's matrix refreshes
    // those above it first. The walk can therefore stop at the first one already marked.
    if (std::exchange(_stale, true)) return;
    for (Transform* child : _children) child->Moved();
}

void Transform::SetLocalPosition(Vec3 position) {
    if (std::exchange(_position, position) != position) Moved();
}

void Transform::SetLocalRotation(Quat rotation) {
    // Unit length matters beyond this line: SetRotation and LossyScale use the conjugate as the
    // inverse, which holds only for unit quaternions.
    rotation = glm::normalize(rotation);
    if (std::exchange(_rotation, rotation) != rotation) Moved();
}

void Transform::SetLocalScale(Vec3 scale) {
    if (std::exchange(_scale, scale) != scale) Moved();
}

const Mat4& Transform::LocalToWorld() const {
    if (std::exchange(_stale, false)) {
        _localToWorld = ComposeMatrix(_position, _rotation, _scale);
        // The parent's matrix stands on the left, so the local pose is applied first. With a
        // parent at x 10 and scale 2, a child at local x 3 lands at 10 + 2 * 3 = 16.
        if (_parent) _localToWorld = _parent->LocalToWorld() * _localToWorld;
    }
    return _localToWorld;
}

Mat4 Transform::WorldToLocal() const {
    const Mat4& matrix = LocalToWorld();
    // A zero scale leaves no inverse. The matrix used instead has a zero 3x3 part but keeps 1 in
    // its last corner, so points map to the origin with w still 1.
    return glm::determinant(Mat3(matrix)) == 0 ? Mat4(Mat3(0)) : glm::affineInverse(matrix);
}

Quat Transform::Rotation() const {
    return _parent ? _parent->Rotation() * _rotation : _rotation;
}

Vec3 Transform::LossyScale() const {
    // Taking the world rotation off the matrix leaves the scale on the diagonal, together with any
    // skew beside it, which is ignored.
    const Mat3 unturned = glm::mat3_cast(glm::conjugate(Rotation())) * Mat3(LocalToWorld());
    return {unturned[0].x, unturned[1].y, unturned[2].z};
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
    SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

void Transform::LookAt(Vec3 point, Vec3 up) {
    if (point != Position()) SetRotation(LookRotation(point - Position(), up));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

void Transform::Detach() {
    if (_parent) std::erase(std::exchange(_parent, nullptr)->_children, this);
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == _parent) return;
    // A parent from this object's own branch would close a loop, and the recursive walks up and
    // down the tree would not end.
    if (parent && (parent->IsDestroyed() || parent->IsChildOf(*this))) {
        throw std::invalid_argument(Name() + " cannot be put below " + parent->Name());
    }
    // The world pose and the scene are both found through the present parent, so they are read
    // before Detach.
    const Vec3 position = Position(), scale = LossyScale();
    const Quat rotation = Rotation();
    SceneObject& object = GetObject();
    Scene* scene = object.GetScene();

    Detach();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    Moved();
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 above = parent ? parent->LossyScale() : Vec3(1);
        // Local scale is world scale divided by the parent's: 6 under a parent of 2 becomes 3. If
        // the parent is flat on some axis, the division is skipped and the local scale stays.
        if (above.x * above.y * above.z != 0) SetLocalScale(scale / above);
    }
    object.SetRootOf(parent ? nullptr : scene);
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (Transform* child : _children) {
        if (child->Name() != path.substr(0, slash)) continue;
        // A child of the right name that lacks the rest of the path does not end the search. With
        // two children named "a", "a/b" is found even if only the second has a "b".
        if (Transform* found = slash == path.npos ? child : child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform* Transform::FindDescendant(std::string_view name) const {
    for (Transform* child : _children) {
        if (Transform* found = child->Name() == name ? child : child->FindDescendant(name)) return found;
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    // The index counts places among the other siblings, as this one is taken out first. Moving A
    // to 1 in A, B, C gives B, A, C.
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
}

}  // namespace Mirrorling
