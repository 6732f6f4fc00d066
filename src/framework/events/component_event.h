#pragma once

#include "engine/scene/scene_object.h"
#include "framework/events/object_event.h"

namespace Tessaro::Patterns::DataAssets {

/// A channel that carries a component of type `T`.
template <class T>
class ComponentEvent : public SingleListEvent<Ref<T>, ComponentEvent<T>> {
public:
    static void Describe(Type<ComponentEvent>& type) {
        type.template Extends<SingleListEvent<Ref<T>, ComponentEvent>>();
        type.Method("GetComponent", &ComponentEvent::GetComponent);
        type.Method("AddComponent", &ComponentEvent::AddComponent);
    }

    /// Raises the target's `T`, or an empty value when it has none.
    void GetComponent(Ref<SceneObject> target) { this->Invoke(target->template GetComponent<T>()); }
    void AddComponent(Ref<SceneObject> target) { this->Invoke(target->template AddComponent<T>()); }
};

}  // namespace Tessaro::Patterns::DataAssets
