#pragma once

#include <vector>

#include "core/maths_coding.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {

/// An object's place in space and in the hierarchy. Every scene object has exactly one.
class Transform final : public SceneComponent {
public:
    static void Describe(Type<Transform>& type);

    Vec3 LocalPosition() const { return _position; }
    Quat LocalRotation() const { return _rotation; }
    Vec3 LocalScale() const { return _scale; }
    Vec3 LocalEulerAngles() const { return ToEuler(_rotation); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

    Vec3 Position() const { return LocalToWorld()[3]; }
    Quat Rotation() const;
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    /// The scale in the world, exact unless a turned object lies under an unevenly scaled one.
    Vec3 LossyScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    /// Does nothing for the object's own position.
    void LookAt(Vec3 point, Vec3 up = kUp);

    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }

    const Mat4& LocalToWorld() const;
    /// Collapses everything to the origin when a scale is zero.
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld() * Vec4(local, 1); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal() * Vec4(world, 1); }

    Transform* Parent() const { return _parent; }
    /// Null makes it a root of the scene it is in. Throws when the parent is the object itself or lies below it.
    void SetParent(Transform* parent, bool keepWorldPose = false);
    /// Whether `ancestor` is this object or one above it.
    bool IsChildOf(const Transform& ancestor) const;

    /// Copy the list before a walk that adds, moves or at once destroys children.
    const std::vector<Transform*>& Children() const { return _children; }
    /// Throws for an index out of range.
    Transform& Child(std::size_t index) const { return *_children.at(index); }
    /// A child by name, or a descendant by names joined with "/".
    Transform* Find(std::string_view path) const;
    /// The first object of that name at any depth below.
    Transform* FindDescendant(std::string_view name) const;
    int SiblingIndex() const;
    /// The index is clamped.
    void SetSiblingIndex(int index);

private:
    friend class SceneObject;

    void Moved();
    void Detach();

    Vec3 _position;
    Quat _rotation;
    Vec3 _scale{1};
    mutable Mat4 _localToWorld;
    mutable bool _stale = true;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

}  // namespace Mirrorling
