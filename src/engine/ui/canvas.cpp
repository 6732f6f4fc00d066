/*
 * Adjusts the UI state on its way down the tree. A canvas signs up with the UI system when created
 * and adds its order, a group multiplies alpha and narrows the touch flags, and a mask narrows the
 * clip for its children alone.
 */
#include "engine/ui/canvas.h"

#include "core/app_run.h"
#include "engine/ui/ui_system.h"

namespace Mirrorling {

MIRRORLING_REGISTER(Canvas);
MIRRORLING_REGISTER(UiGroup);
MIRRORLING_REGISTER(Mask);

void Canvas::Describe(Type<Canvas>& type) {
    type.Field("sortOrder", &Canvas::sortOrder).Method("SetSortOrder", &Canvas::SetSortOrder);
}

void Canvas::OnCreate() {
    AppState<UiSystem>().Add(*this);
}

void Canvas::Affect(UiState& state) {
    state.sortOrder += sortOrder;
}

void UiGroup::Describe(Type<UiGroup>& type) {
    type.Field("alpha", &UiGroup::alpha).Field("interactable", &UiGroup::interactable);
    type.Field("blocksTouches", &UiGroup::blocksTouches);
    type.Method("SetAlpha", &UiGroup::SetAlpha).Method("SetInteractable", &UiGroup::SetInteractable);
    type.Method("SetBlocksTouches", &UiGroup::SetBlocksTouches);
}

void UiGroup::Affect(UiState& state) {
    state.alpha *= alpha;
    // And-ing means that a group can lock what it is given but not unlock it.
    state.interactable &= interactable;
    state.takesTouches &= blocksTouches;
}

void Mask::Describe(Type<Mask>& type) {
    type.Field("radius", &Mask::radius).Field("fade", &Mask::fade);
}

void Mask::AffectChildren(UiState& state) {
    const Rect area = Intersection(state.clip.area, TransformedBounds(state.drawnToUi, GetRect().LocalRect()));
    // The clip is in UI units, so a radius of 10 under a scale of 2 becomes 20.
    const float scaledRadius = radius * glm::length(Vec2(state.drawnToUi[0]));
    // Half the shorter side is the limit, taken after the intersection, which may have left less
    // room for the corners.
    state.clip = {area, std::min({scaledRadius, area.width / 2, area.height / 2}), fade};
}

}  // namespace Mirrorling
