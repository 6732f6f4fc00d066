/*
 * Counts the fingers on a button and turns that count into a press amount from 0 to 1, which the
 * update moves and the drawing state reads. A click passes through the interactable check to its
 * event, and a toggle hooks its flip onto that same event.
 */
#include "engine/ui/button.h"

#include <glm/ext/matrix_transform.hpp>

#include "core/clock.h"
#include "engine/ui/ui_state.h"

namespace Mirrorling {
namespace {

constexpr float kPressSeconds = 0.05f;
constexpr float kReleaseSeconds = 0.18f;
constexpr float kPressedInset = 2.5f;  // UI units on the longer side
constexpr float kPressedDimming = 0.15f;

}  // namespace

MIRRORLING_REGISTER(Button);
MIRRORLING_REGISTER(Toggle);

void Button::Describe(Type<Button>& type) {
    type.Extends<Control>().Field("onClick", &Button::onClick).Field("feedback", &Button::feedback);
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnUpdate() {
    const bool held = feedback && _fingers > 0 && IsInteractable();
    // Clamping ends the ramp at either limit; a full press takes 0.05 s and a full release 0.18 s.
    _pressed = Clamp01(_pressed + Clock::Delta() / (held ? kPressSeconds : -kReleaseSeconds));
}

void Button::OnDisable() {
    // A finger still down here must not leave the button held when it is enabled again.
    _fingers = 0;
    _pressed = 0;
}

void Button::Affect(UiState& state) {
    Control::Affect(state);
    if (_pressed == 0) return;
    const Rect area = TouchArea();
    const Vec3 center(area.Center(), 0);
    // With a longer side of 100, a full press gives 1 - 5 / 100 = 0.95, so 2.5 units go at each
    // end.
    const float scale = 1 - _pressed * 2 * kPressedInset / std::max(area.width, area.height);
    state.drawnToUi = glm::translate(glm::scale(glm::translate(state.drawnToUi, center), Vec3(scale)), -center);
    state.alpha *= 1 - _pressed * kPressedDimming;
}

void Toggle::Describe(Type<Toggle>& type) {
    type.Extends<Button>().Field("isOn", &Toggle::isOn).Field("onValueChanged", &Toggle::onValueChanged);
    type.Field("whenOn", &Toggle::whenOn).Field("whenOff", &Toggle::whenOff).Method("SetOn", &Toggle::SetOn);
}

void Toggle::OnCreate() {
    onClick.Add(this, &Toggle::Flip);
    ShowState();
}

void Toggle::SetOn(bool on) {
    // The new value is stored before anyone is told, and setting the same value again raises no
    // event.
    if (std::exchange(isOn, on) == on) return;
    ShowState();
    onValueChanged.Invoke(on);
}

void Toggle::ShowState() {
    if (whenOn) whenOn->SetActive(isOn);
    if (whenOff) whenOff->SetActive(!isOn);
}

}  // namespace Mirrorling
