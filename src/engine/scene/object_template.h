#pragma once

#include "engine/scene/scene_object.h"

namespace Mirrorling {

/// A stored scene object, to be instantiated at run time. In content, `@Name` of a `template` is one.
class ObjectTemplate final : public DataAsset {
public:
    /// Takes over a detached object.
    explicit ObjectTemplate(Ref<SceneObject> root) : _root(std::move(root)) {}

    /// The stored object. None of its steps ever runs.
    SceneObject& Root() const { return *_root; }

private:
    void OnDestroy() override { Destroy(_root); }

    Ref<SceneObject> _root;
};

/// A detached deep copy of an object with its components and children. References to things inside the original point
/// at their copies.
Ref<SceneObject> CopyDetached(const SceneObject& original);

/// Such a copy, with the original's name and local pose, below the parent or as a root of the active scene.
Ref<SceneObject> Instantiate(const SceneObject& original, Transform* parent = nullptr);
inline Ref<SceneObject> Instantiate(const ObjectTemplate& stored, Transform* parent = nullptr) {
    return Instantiate(stored.Root(), parent);
}

}  // namespace Mirrorling
