/*
 * Saves the alpha and interactability of each group before hiding it, and writes them back on
 * restoring.
 */
#include "ui/widgets/hide_canvas_ui.h"

namespace Mirrorling {

MIRRORLING_REGISTER(HideCanvasUI);

void HideCanvasUI::Describe(Type<HideCanvasUI>& type) {
    type.Field("_children", &HideCanvasUI::_children);
    type.Method("Hide", &HideCanvasUI::Hide).Method("Restore", &HideCanvasUI::Restore);
}

void HideCanvasUI::Hide() {
    _states.clear();
    for (UiGroup* group : _children) {
        if (!group) continue;
        // Must precede the two setters, which overwrite these values.
        _states.push_back({group, group->Alpha(), group->IsInteractable()});
        group->SetAlpha(0);
        group->SetInteractable(false);
    }
}

void HideCanvasUI::Restore() {
    // Taking the list out empties it, so a second Restore without a new Hide changes nothing.
    for (const StateBeforeHide& state : std::exchange(_states, {})) {
        if (!state.target) continue;
        state.target->SetAlpha(state.alpha);
        state.target->SetInteractable(state.interactable);
    }
}

}  // namespace Mirrorling
