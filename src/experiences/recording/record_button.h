#pragma once

#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "experiences/recording/screen_capture_events.h"

namespace Vorn::Recorder {

/// What the record buttons share: a recording of limited length, which is replayed when it ends. A button that leaves
/// the screen in the middle of its recording discards it.
class RecordButton : public SceneComponent, public PressHandler {
public:
    static void Describe(Type<RecordButton>& type);

    bool IsRecording() const { return _recording; }

protected:
    void OnStart() override;
    void OnDisable() override;

    void BeginRecording();
    /// The recording stops when the button next looks at it, within a frame.
    void AskToStop() { _recording = false; }

    virtual void ShowLook(bool recording) = 0;
    /// The part of `maxDuration` that has passed.
    virtual void ShowProgress(float progress) = 0;
    /// Asked in every frame of a recording.
    virtual bool IsLetGo() const { return false; }

private:
    Routine<> CountDown();
    void SetLook(bool recording);
    void ReturnToRest();

    float maxDuration = 10;  // seconds
    Ref<ScreenCaptureEvents> _captureEvents;

    Task<> _countdown;
    bool _recording = false;
};

/// A record button that is an image with a countdown ring, and shows another picture while it records.
class CountdownButton : public RecordButton {
public:
    static void Describe(Type<CountdownButton>& type);

protected:
    void OnStart() override;
    void ToggleRecording() { IsRecording() ? AskToStop() : BeginRecording(); }
    void ShowLook(bool recording) override;
    void ShowProgress(float progress) override;

private:
    Ref<Material> _countdownMat;
    Sprite _recSprite;

    Ref<Image> _butImage;
    Sprite _startSprite;
};

/// One tap starts a recording and the next one stops it.
class ScreenRecSimpleButton final : public CountdownButton {
public:
    void OnPointerDown(const PointerEvent&) override { ToggleRecording(); }
};

}  // namespace Vorn::Recorder
