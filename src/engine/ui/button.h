#pragma once

#include "engine/ui/control.h"

namespace Mirrorling {

/// Shrinks and dims a little under a finger, and raises `onClick` when tapped.
class Button : public Control {
public:
    static void Describe(Type<Button>& type);

    void OnPointerDown(const PointerEvent&) override { ++_fingers; }
    void OnPointerUp(const PointerEvent&) override { _fingers = std::max(0, _fingers - 1); }
    void OnPointerClick(const PointerEvent&) override;
    void Affect(UiState& state) override;

    EngineEvent<> onClick;

private:
    void OnUpdate() override;
    void OnDisable() override;

    bool feedback = true;
    int _fingers = 0;
    float _pressed = 0;
};

/// A button that switches between on and off, and shows the object that belongs to its state.
class Toggle final : public Button {
public:
    static void Describe(Type<Toggle>& type);

    bool IsOn() const { return isOn; }
    void SetOn(bool on);

    EngineEvent<bool> onValueChanged;

private:
    void OnCreate() override;
    void Flip() { SetOn(!isOn); }
    void ShowState();

    bool isOn = false;
    Ref<SceneObject> whenOn, whenOff;
};

}  // namespace Mirrorling
