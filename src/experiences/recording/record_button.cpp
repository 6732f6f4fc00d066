#include "experiences/recording/record_button.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/log.h"

namespace Vorn::Recorder {
namespace {

constexpr float kRecordingScale = 1.13f;

// These two outlive the button, which may go while the file is being finished.

Task<> StopAndReplay(Ref<ScreenCaptureEvents> hub) {
    const std::string path = co_await hub->StopRecord();
    hub->Replay(path);
}

Task<> StopAndDiscard(Ref<ScreenCaptureEvents> hub) {
    try {
        RemovePath(co_await hub->StopRecord());
    } catch (const std::exception&) {
        // A recording that fails leaves no file, which is all that was wanted.
    }
}

}  // namespace

MIRRORLING_REGISTER(ScreenRecSimpleButton);

void RecordButton::Describe(Type<RecordButton>& type) {
    type.Field("maxDuration", &RecordButton::maxDuration).Field("_captureEvents", &RecordButton::_captureEvents);
}

void RecordButton::OnStart() {
    // There is one recording at a time, and any of the buttons may be the one that stops it.
    _captureEvents->OnStopRecord.Observe(this, &RecordButton::ReturnToRest);
    SetLook(false);
}

void RecordButton::OnDisable() {
    if (!_countdown.IsRunning()) return;
    _countdown.Cancel();
    StopAndDiscard(_captureEvents);
}

void RecordButton::BeginRecording() {
    if (!_countdown.IsRunning()) _countdown = CountDown();
}

Routine<> RecordButton::CountDown() {
    SetLook(true);
    Log::Guard([this] { _captureEvents->StartRecord(); });
    const double start = Clock::Now();
    _recording = true;
    do {
        const auto progress = static_cast<float>((Clock::Now() - start) / maxDuration);
        _recording = progress <= 1;
        ShowProgress(progress);
        co_await NextFrame();
    } while (_recording && !IsLetGo());
    StopAndReplay(_captureEvents);
}

void RecordButton::ReturnToRest() {
    _countdown.Cancel();
    _recording = false;
    SetLook(false);
}

void RecordButton::SetLook(bool recording) {
    GetTransform().SetLocalScale(Vec3(recording ? kRecordingScale : 1));
    ShowLook(recording);
}

void CountdownButton::Describe(Type<CountdownButton>& type) {
    type.Extends<RecordButton>();
    type.Field("_countdownMat", &CountdownButton::_countdownMat).Field("_recSprite", &CountdownButton::_recSprite);
}

void CountdownButton::OnStart() {
    _butImage = GetComponent<Image>();
    _startSprite = _butImage->GetSprite();
    RecordButton::OnStart();
}

void CountdownButton::ShowLook(bool recording) {
    _countdownMat->SetFloat("_Click", recording ? 1 : 0);
    ShowProgress(0);
    if (_butImage) _butImage->SetSprite(recording ? _recSprite : _startSprite);
}

void CountdownButton::ShowProgress(float progress) {
    _countdownMat->SetFloat("_Progress", progress);
}

}  // namespace Vorn::Recorder
