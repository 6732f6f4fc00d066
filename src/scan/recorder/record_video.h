#pragma once

#include "engine/ui/image.h"
#include "scan/recorder/device_rec_events.h"
#include "scan/recorder/image_fitter.h"

namespace Mirrorling {
class Mp4Writer;
}

namespace Vorn::Recorder {

/// Runs the front camera, shows its preview, announces every frame on the hub and writes the scan videos: a timed one
/// of the body that the hub starts and stops, or one of the head whose frames are committed one by one. The camera
/// stays chosen for the app run. A recording that is cut short leaves no file.
class RecordVideo final : public SceneComponent {
public:
    static void Describe(Type<RecordVideo>& type);

    Routine<> Init();
    void SwitchCamera();
    void SetBodyType(std::string value) { bodyType = std::move(value); }
    /// Whether the preview is a portrait of three by four.
    bool CheckAspect() const;

    /// Takes ten frames a second until the stop. The video plays them at thirty.
    void StartRecording();
    void StartFaceRecord() { RecorderInit(); }
    /// Head frames are numbered from 0 and play a tenth of a second apart.
    void CommitFrame(CameraFrame frame, int frameNumber);
    /// Gives the video's path in the capture folder.
    Task<std::string> StopRecording();

    /// "male", "female" or "auto"; stored with every video.
    std::string bodyType = "auto";

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnAppPause(bool paused) override;
    void OnDestroy() override;

    Routine<> StartFrontFacePreview();
    Routine<> RestartDevice();
    Routine<> StartDevice();
    Routine<> ResumeAfterPause();
    void StopDevice();
    void RefreshPreview();
    void CurrentResIndex();
    void DeviceLock(bool locked);
    Routine<> RecorderInit();
    Routine<> Recording();
    void DeleteRecording();

    Ref<DeviceRecEvents> _recorderEvents;
    Ref<ImageFitter> imageFitter;
    Ref<Image> switchIcon;
    bool _playOnStart = false;

    CameraFrame _frame;
    Ref<Texture> _previewTexture;
    bool _isPreviewing = false;
    std::shared_ptr<Mp4Writer> _recorder;  // null while nothing is recorded
    Task<> _frameLoop;
};

}  // namespace Vorn::Recorder
