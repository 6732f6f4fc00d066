/*
 * Fades a locked control and widens small ones for touch.
 */
#include "engine/ui/control.h"

#include "engine/ui/ui_state.h"

namespace Mirrorling {
namespace {

constexpr float kLockedAlpha = 0.45f;
constexpr float kFingertip = 44;

}  // namespace

void Control::Describe(Type<Control>& type) {
    type.Field("interactable", &Control::interactable).Method("SetInteractable", &Control::SetInteractable);
}

void Control::Affect(UiState& state) {
    if (!interactable) state.alpha *= kLockedAlpha;
}

Rect Control::TouchArea() {
    const Rect area = GetRect().LocalRect();
    // A 30 by 60 area grows by 7 on the left and right and by nothing vertically, giving 44 by 60.
    return Expanded(area, glm::max(kFingertip - area.Size(), 0.0f) / 2.0f);
}

}  // namespace Mirrorling
