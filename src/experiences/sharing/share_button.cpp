/*
 * Turns a press into opening or closing the row in `_shareButtons`, or into the question whether
 * to stop while a recording runs. `ShowLook` also closes the row when the look changes to
 * recording.
 */
#include "experiences/sharing/share_button.h"

namespace Vorn::Recorder {

MIRRORLING_REGISTER(ShareButton);

void ShareButton::Describe(Type<ShareButton>& type) {
    type.Extends<CountdownButton>().Field("_shareButtons", &ShareButton::_shareButtons);
    type.Field("_recButton", &ShareButton::_recButton).Field("_linkButton", &ShareButton::_linkButton);
    type.Field("_shareEvents", &ShareButton::_shareEvents);
}

void ShareButton::OnStart() {
    _recButton->onClick.Add(this, [this] { ToggleRecording(); });
    _linkButton->onClick.Add(this, &ShareButton::ShareLink);
    CountdownButton::OnStart();
}

void ShareButton::OnPointerDown(const PointerEvent&) {
    if (IsRecording()) return AskToStop();
    _shareButtons->SetActive(!_shareButtons->IsActiveSelf());
}

void ShareButton::ShareLink() {
    // Closes the row first, so the hub's listeners run with it already hidden.
    _shareButtons->SetActive(false);
    _shareEvents->ShareDeeplink();
}

void ShareButton::ShowLook(bool recording) {
    if (recording) _shareButtons->SetActive(false);
    CountdownButton::ShowLook(recording);
}

}  // namespace Vorn::Recorder
