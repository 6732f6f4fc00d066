/*
 * Keeps a component's life steps in line with its flags and its object. Changes set a flag and
 * then refresh, which compares the wanted state with the stored one and runs the steps that lie
 * between.
 */
#include "engine/scene/scene_component.h"

#include "core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {

void SceneComponent::Describe(Type<SceneComponent>& type) {
    type.Field("enabled", &SceneComponent::_enabled);
    type.Method("SetEnabled", &SceneComponent::SetEnabled);
}

const std::string& SceneComponent::Name() const {
    return _object ? _object->Name() : Object::Name();
}
void SceneComponent::SetName(std::string name) {
    _object->SetName(std::move(name));
}
Transform& SceneComponent::GetTransform() const {
    return _object->GetTransform();
}

void SceneComponent::SetEnabled(bool enabled) {
    _enabled = enabled;
    Refresh();
}

void SceneComponent::Refresh() {
    // Asked again after OnCreate, which may itself deactivate or destroy the object.
    const auto active = [this] { return !_ended && _object && _object->IsActiveInHierarchy(); };
    if (active() && !std::exchange(_created, true)) Log::Guard([this] { OnCreate(); });

    const bool run = active() && _enabled;
    if (run == _running) return;
    // Set before the step runs, so that a refresh made from inside OnEnable or OnDisable doesn't
    // repeat it.
    _running = run;
    if (run && !std::exchange(_scheduled, true)) Runtime::Current().Schedule(*this);
    Log::Guard([&] { run ? OnEnable() : OnDisable(); });
}

void SceneComponent::RunLastSteps() {
    if (std::exchange(_ended, true)) return;
    // With the ended flag set nothing counts as active, so a running component gets OnDisable
    // here, before OnDestroy.
    Refresh();
    if (_created) Log::Guard([this] { OnDestroy(); });
}

void SceneComponent::DestroyNow() {
    if (!_object) return MarkDestroyed();
    // A transform doesn't go alone; it takes its whole object with it.
    if (this == &_object->GetTransform()) return _object->DestroyNow();
    RunLastSteps();
    // Checked again, because the last steps may have destroyed the object.
    if (_object) std::erase(_object->_components, this);
    MarkDestroyed();
}

}  // namespace Mirrorling
