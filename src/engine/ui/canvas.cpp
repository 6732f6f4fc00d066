#include "engine/ui/canvas.h"

#include "core/app_run.h"
#include "engine/ui/ui_system.h"

namespace Mirrorling {

MIRRORLING_REGISTER(Canvas);
MIRRORLING_REGISTER(CanvasGroup);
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

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha).Field("interactable", &CanvasGroup::interactable);
    type.Field("blocksTouches", &CanvasGroup::blocksTouches);
    type.Method("SetAlpha", &CanvasGroup::SetAlpha).Method("SetInteractable", &CanvasGroup::SetInteractable);
    type.Method("SetBlocksTouches", &CanvasGroup::SetBlocksTouches);
}

void CanvasGroup::Affect(UiState& state) {
    state.alpha *= alpha;
    state.interactable &= interactable;
    state.takesTouches &= blocksTouches;
}

void Mask::Describe(Type<Mask>& type) {
    type.Field("radius", &Mask::radius).Field("fade", &Mask::fade);
}

void Mask::AffectChildren(UiState& state) {
    const Rect area = Intersection(state.clip.area, TransformedBounds(state.drawnToUi, GetRect().LocalRect()));
    const float scaledRadius = radius * glm::length(Vec2(state.drawnToUi[0]));
    state.clip = {area, std::min({scaledRadius, area.width / 2, area.height / 2}), fade};
}

}  // namespace Mirrorling
