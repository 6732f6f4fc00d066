/*
 * Turns slide events into changes of the show: it switches between two timelines when the camera
 * position changes, passes on a slide's own change event, and taps an icon in a cell. The switch
 * depends on the last position seen, which it updates itself.
 */
#include "shell/editions/ostrel_controller.h"

namespace Mirrorling {

using Vorn::ostrel::CameraPos;
using Vorn::ostrel::SlideSettings;

MIRRORLING_REGISTER(OstrelController);

void OstrelController::Describe(Type<OstrelController>& type) {
    using Self = OstrelController;
    type.Field("_directorExperience", &Self::_directorExperience).Field("_directorIdle", &Self::_directorIdle);
    type.Field("_slidesScroller", &Self::_slidesScroller).Field("_changeAnim", &Self::_changeAnim);
    type.Method("StartDirectorOnChanged", &Self::StartDirectorOnChanged);
    type.Method("InvokeSettingsOnChanged", &Self::InvokeSettingsOnChanged);
    type.Method("InvokeCellOnChanged", &Self::InvokeCellOnChanged);
}

void OstrelController::StartDirectorOnChanged(Ref<SlideSettings> slide) {
    // Slides with the same position as the one before leave the timelines running undisturbed. The
    // first slide is compared with close.
    if (std::exchange(_lastPos, slide->cameraPos) == slide->cameraPos) return;
    if (_lastPos == CameraPos::Far) {
        // In both branches one timeline starts before the other stops, so there is no step at
        // which neither plays.
        _directorExperience->Play();
        _changeAnim->ChangeToStartClip();
        _directorIdle->Stop();
    } else {
        _directorIdle->Play();
        _directorExperience->Stop();
        _slidesScroller->ResetButtons();
    }
}

void OstrelController::InvokeCellOnChanged(Ref<ScrollCell> cell) {
    // A cell without a row of icons is passed over.
    if (SlideButtons* row = cell->GetObject().GetComponentInChildren<SlideButtons>()) row->ScriptClickOnce();
}

}  // namespace Mirrorling
