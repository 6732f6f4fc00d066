/*
 * Clones a scene object with everything below it, then places the clone. Empty counterparts of all
 * objects and components are made first and fields are copied afterwards, so that a reference to
 * something later in the tree already has a copy to be mapped to.
 */
#include "engine/scene/object_template.h"

#include <unordered_map>

#include "engine/scene/scene_manager.h"

namespace Mirrorling {

Ref<SceneObject> CopyDetached(const SceneObject& original) {
    std::vector<std::pair<const Object*, Object*>> pairs;
    std::unordered_map<const Object*, Object*> copies;
    const auto note = [&](const Object* source, Object* copy) {
        pairs.emplace_back(source, copy);
        copies.emplace(source, copy);
    };

    for (const SceneObject* object : original.Subtree()) {
        const Ref<SceneObject> copy = SceneObject::CreateDetached(object->Name());
        note(object, copy);
        // Subtree has to list a parent before its children, as at() throws for a parent that has
        // no copy yet. The original's own parent isn't copied, so the root is passed over.
        if (object != &original) {
            copy->GetTransform().SetParent(static_cast<Transform*>(copies.at(object->GetTransform().Parent())));
        }
        for (const SceneComponent* component : object->Components()) {
            // A new object already has its transform, so that one is paired up instead of adding a
            // second.
            const bool isTransform = component == &object->GetTransform();
            note(component, isTransform ? &copy->GetTransform() : copy->AddComponent(component->GetType()).Get());
        }
    }

    const Remap remap = [&copies](const Object* source) {
        const auto found = copies.find(source);
        // Null tells the field copy that the source lies outside the copied tree.
        return found == copies.end() ? nullptr : found->second;
    };
    for (const auto& [source, copy] : pairs) CopyFields(*copy, *source, remap);
    return static_cast<SceneObject*>(copies.at(&original));
}

Ref<SceneObject> Instantiate(const SceneObject& original, Transform* parent) {
    Ref<SceneObject> copy = CopyDetached(original);
    if (parent) {
        copy->GetTransform().SetParent(parent);
    } else {
        copy->MoveToScene(SceneManager::Current().ActiveScene());
    }
    return copy;
}

}  // namespace Mirrorling
