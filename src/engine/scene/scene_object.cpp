/*
 * Builds scene objects and keeps three things in step: the transform tree, each scene's list of
 * roots, and the activity flag stored per object. Only a root holds a scene pointer; an object
 * below another finds its scene through its parents. Changes of scene, parent or switch end in
 * RefreshActivity, which first corrects the flags of the whole branch and then lets the affected
 * components react. DestroyNow works on a whole branch: last steps first, then unlinking and
 * marking.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/scene_manager.h"

namespace Mirrorling {
namespace {

constexpr int kLayerCount = 32;

// The starting object is taken even when it is switched off. An active search judges children by
// their own switch, not by the hierarchy flag, so it also works in a detached tree; a child that
// is off hides its whole branch.
void AppendSubtree(const Transform& transform, Search search, std::vector<SceneObject*>& objects) {
    objects.push_back(&transform.GetObject());
    for (const Transform* child : transform.Children()) {
        if (search == Search::All || child->GetObject().IsActiveSelf()) AppendSubtree(*child, search, objects);
    }
}

template <class M>
void DescribePose(Type<SceneObject>& type, const char* name, M (Transform::*get)() const, void (Transform::*set)(M)) {
    type.Property(
        name, [get](const SceneObject& self) { return (self.GetTransform().*get)(); },
        [set](SceneObject& self, M value) { (self.GetTransform().*set)(value); });
}

}  // namespace

void SceneObject::Describe(Type<SceneObject>& type) {
    type.Property("active", &SceneObject::IsActiveSelf, &SceneObject::SetActive);
    type.Property("layer", &SceneObject::Layer, &SceneObject::SetLayer);
    DescribePose(type, "position", &Transform::LocalPosition, &Transform::SetLocalPosition);
    DescribePose(type, "rotation", &Transform::LocalRotation, &Transform::SetLocalRotation);
    DescribePose(type, "scale", &Transform::LocalScale, &Transform::SetLocalScale);
    type.Method("SetActive", &SceneObject::SetActive);
}

Ref<SceneObject> SceneObject::CreateDetached(std::string name) {
    Ref<SceneObject> object = CreateBlank(TypeOf<SceneObject>()).As<SceneObject>();
    object->SetName(std::move(name));
    // This has to precede any use of the object, since scene lookup, parenting and activity all go
    // through _transform. It uses the template overload, as the one taking a TypeInfo refuses a
    // Transform.
    object->_transform = object->AddComponent<Transform>();
    return object;
}

Ref<SceneObject> SceneObject::Create(std::string name, Transform* parent) {
    Ref<SceneObject> object = CreateDetached(std::move(name));
    if (parent) {
        object->_transform->SetParent(parent);
    } else {
        object->MoveToScene(SceneManager::Current().ActiveScene());
    }
    return object;
}

Scene* SceneObject::GetScene() const {
    const Transform* parent = _transform->Parent();
    return parent ? parent->GetObject().GetScene() : _rootOf;
}

void SceneObject::MoveToScene(Scene& scene) {
    // Leaving the parent first keeps the world pose and makes the object a root of its old scene,
    // from which SetRootOf then takes it. For an object that is already a root this call does
    // nothing.
    _transform->SetParent(nullptr, true);
    SetRootOf(&scene);
}

void SceneObject::SetRootOf(Scene* scene) {
    // Removal before insertion keeps an object from being listed twice. Moving a root to the scene
    // it is already in therefore puts it last.
    if (_rootOf) std::erase(_rootOf->_roots, this);
    _rootOf = scene;
    if (scene) scene->_roots.push_back(this);
    RefreshActivity();
}

void SceneObject::SetActive(bool active) {
    _activeSelf = active;
    RefreshActivity();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("a layer is a number from 0 to 31");
    _layer = layer;
}

// Components react only after every flag in the branch is right, so none sees a half-updated tree.
// References are collected and tested one by one because an earlier component's reaction may
// destroy a later one.
void SceneObject::RefreshActivity() {
    const Transform* parent = _transform->Parent();
    std::vector<Ref<SceneComponent>> affected;
    UpdateActiveFlags(parent ? parent->GetObject()._activeInHierarchy : _rootOf != nullptr, affected);
    for (const auto& component : affected) {
        if (component) component->Refresh();
    }
}

void SceneObject::UpdateActiveFlags(bool above, std::vector<Ref<SceneComponent>>& affected) {
    // An unchanged flag means that everything below is already right, so the walk ends here. For
    // example, switching on an object under an inactive parent gives false && true, which is still
    // false, and no component is touched.
    if (_activeInHierarchy == (above && _activeSelf)) return;
    _activeInHierarchy = !_activeInHierarchy;
    affected.insert(affected.end(), _components.begin(), _components.end());
    for (Transform* child : _transform->Children()) child->GetObject().UpdateActiveFlags(_activeInHierarchy, affected);
}

void SceneObject::Attach(SceneComponent& component) {
    component._object = this;
    _components.push_back(&component);
}

Ref<SceneComponent> SceneObject::AddComponent(const TypeInfo& type) {
    Ref<SceneComponent> component = CreateBlank(type).As<SceneComponent>();
    if (!component || component.As<Transform>())
        throw std::invalid_argument(type.fullName + " cannot be added to an object");
    Attach(*component);
    component->Refresh();
    return component;
}

std::vector<SceneObject*> SceneObject::Subtree(Search search) const {
    std::vector<SceneObject*> objects;
    AppendSubtree(*_transform, search, objects);
    return objects;
}

void SceneObject::DestroyNow() {
    if (IsDestroyed()) return;
    // The whole tree takes its last steps before any of it reads as destroyed.
    for (const auto& component : GetComponentsInChildren<SceneComponent>(Search::All)) {
        if (component) component->RunLastSteps();
    }
    // The last steps can themselves destroy this object, so the test is repeated before anything
    // is unlinked.
    if (IsDestroyed()) return;

    // The list is taken after the last steps, which may have changed the tree, and before the loop
    // clears the child lists it is built from.
    const std::vector<SceneObject*> objects = Subtree();
    if (_rootOf) std::erase(std::exchange(_rootOf, nullptr)->_roots, this);
    _transform->Detach();
    for (SceneObject* object : objects) {
        object->_activeInHierarchy = false;
        object->_transform->_parent = nullptr;
        object->_transform->_children.clear();
        // The transform is among these components, so its links are cleared above, before it is
        // marked destroyed. The exchange leaves the object with an empty list.
        for (SceneComponent* component : std::exchange(object->_components, {})) {
            component->_running = false;
            component->MarkDestroyed();
        }
        object->MarkDestroyed();
    }
}

}  // namespace Mirrorling
