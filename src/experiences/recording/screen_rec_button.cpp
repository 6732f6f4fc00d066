/*
 * Turns a held press into a recording and shows its state on the button and the lock. A press
 * starts a short wait, after which `BeginRecording` runs if the finger is still down and inside.
 * From then on the base class asks `IsLetGo` in each frame, which combines the finger's state with
 * the lock's.
 */
#include "experiences/recording/screen_rec_button.h"

namespace Vorn::Recorder {
namespace {

constexpr double kHoldSeconds = 0.1;
constexpr Color kTransparent{1, 1, 1, 0};
constexpr Color kRecordingColor{219 / 255.0f, 218 / 255.0f, 220 / 255.0f, 1};

}  // namespace

MIRRORLING_REGISTER(ScreenRecLock);
MIRRORLING_REGISTER(ScreenRecButton);

void ScreenRecLock::Describe(Type<ScreenRecLock>& type) {
    type.Field("_lock", &ScreenRecLock::_lock).Field("_blackColor", &ScreenRecLock::_blackColor);
    type.Field("_lockButton", &ScreenRecLock::_lockButton);
}

void ScreenRecLock::SetEngaged(bool engaged) {
    _lockButton->GetComponent<Image>()->SetColor(engaged ? Color::White() : kTransparent);
    _lock->SetColor(engaged ? _blackColor : Color::White());
    _isActive = engaged;
}

void ScreenRecButton::Describe(Type<ScreenRecButton>& type) {
    type.Extends<RecordButton>().Field("_lock", &ScreenRecButton::_lock);
    type.Field("_buttonRecCircle", &ScreenRecButton::_buttonRecCircle)
        .Field("_circleMat", &ScreenRecButton::_circleMat);
}

void ScreenRecButton::OnPointerDown(const PointerEvent&) {
    if (IsRecording()) return AskToStop();
    // Without this, a press at 0 s, a release at 0.05 s and a press at 0.08 s would let the first
    // wait end at 0.1 s and record after a hold of 0.02 s.
    _holding.Cancel();
    _holding = RecordIfHeld();
}

void ScreenRecButton::OnPointerUp(const PointerEvent&) {
    _lock->GetObject().SetActive(false);
    _touch = false;
}

void ScreenRecButton::OnDisable() {
    _holding.Cancel();
    RecordButton::OnDisable();
}

Routine<> ScreenRecButton::RecordIfHeld() {
    _touch = _touchIn = true;
    co_await Delay(kHoldSeconds);
    // Leaving the button matters only up to here, so the finger can slide to the lock afterwards.
    if (_touch && _touchIn) BeginRecording();
}

void ScreenRecButton::ShowLook(bool recording) {
    _circleMat->SetColor("_BgColor", recording ? kRecordingColor : kTransparent);
    ShowProgress(recording ? 0 : 1);
    if (_buttonRecCircle) _buttonRecCircle->SetActive(recording);
    // Showing the lock also disengages it through its `OnEnable`, so the last recording's state
    // doesn't carry over.
    if (_lock) _lock->GetObject().SetActive(recording);
}

void ScreenRecButton::ShowProgress(float progress) {
    _circleMat->SetFloat("_Progress", progress);
}

}  // namespace Vorn::Recorder
