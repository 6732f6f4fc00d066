#pragma once

#include <memory>

#include "engine/video/audio_input.h"
#include "engine/video/camera_input.h"
#include "experiences/recording/screen_capture_events.h"

namespace Vorn::Recorder {

/// Answers the screen recorder's hub: records the announced camera with the app's sound, and takes screenshots of it.
/// A recording that is running when the component goes leaves no file.
class ScreenCapture final : public SceneComponent {
public:
    static void Describe(Type<ScreenCapture>& type);

    /// The video of a camera whose width over height is `aspect`.
    static Mp4Format VideoFormat(int width, float aspect);

    /// Does nothing while a recording runs. A failure is kept for `StopRecord`.
    void StartRecord();
    /// Gives the path of the MP4 file, or fails and leaves none.
    Task<std::string> StopRecord();
    /// Gives the path of the PNG file, which is always the same.
    std::string Screenshot();
    void ChangeCam(Ref<Camera> camera);

private:
    void OnStart() override;
    void OnDestroy() override;

    Ref<Camera> RecordedCamera() const;

    int videoWidth = 720;
    Ref<ScreenCaptureEvents> _captureEvents;
    Ref<CameraComponentEvent> _cameraEvent;

    Ref<AudioListener> _audioListener;
    std::shared_ptr<Mp4Writer> _recorder;
    std::unique_ptr<CameraInput> _cameraInput;
    std::unique_ptr<AudioInput> _audioInput;
    std::exception_ptr _startFailure;
};

}  // namespace Vorn::Recorder
