#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "scan/done_events.h"
#include "scan/head/face_assistant.h"
#include "scan/head/marks_controller.h"
#include "scan/recorder/device_gyro.h"
#include "scan/recorder/record_video.h"

namespace Vorn::FaceAssistance {

/// The head scan screen. It feeds camera frames to the assistant, turns its events into guidance, records the head
/// video with the final photo as its last frame, replays it and reports it once the user accepts.
class DeepLabSample final : public SceneComponent {
public:
    static void Describe(Type<DeepLabSample>& type);

    void TakeWideEyesShoot();
    void WideEyesDeny();
    void AcceptVideo();
    void DenyVideo();

private:
    void OnStart() override;
    void OnDestroy() override;

    Routine<> SetGyro();
    void OnTextureUpdate(const CameraFrame& frame);

    void ActivateFace() { _face->GetObject().SetActive(true); }
    void OnFaceDetect();
    void OnHorStart();
    void HorDone();
    void VertStart();
    void CommitFrame(const CameraFrame& frame) { _record->CommitFrame(frame, _frameRecCount++); }
    void OnWideEyesStart();

    Routine<> CheckPhoto(CameraFrame photo);
    Routine<> SaveVideo();
    void ActivateWideEyesPreview(bool active);
    void ShowPhotoControls(bool show);
    void ActivateButtons(bool active);

    std::string fileName = "head_model_eyes.tflite";
    std::string faceModelFile = "coco_ssd_mobilenet_quant.tflite";
    Ref<FaceAssistantEvents> _events;
    Ref<Label> _textView;
    Ref<Recorder::RecordVideo> _record;
    Ref<Recorder::DeviceRecEvents> _recEvents;
    Ref<FaceAssistantDoneStringObjectEvent> _doneEvent;
    Color _green, _red;
    Ref<Image> _face;
    Ref<Button> _denyButt, _acceptButt;
    Ref<Recorder::DeviceGyro> _gyro;
    Ref<Canvas> _canvasLoader;
    Ref<MarksController> _marks;
    Ref<SceneObject> _takePhotoUI;
    Ref<Button> _shotButton, _denyPhotoButt;
    Ref<Recorder::PhotoPreview> _photoPreview;

    std::unique_ptr<FaceAssistant> _faceAssistant;
    CameraFrame _latestFrame;
    Ref<Texture> _wideEyesTex;  // the photo that failed its check
    Task<> _task;               // the examination of a frame
    Task<> _photoCheck;
    int _frameRecCount = 0;
    int _framesCount = 0;
    bool _onPause = true;
    std::string _videoPath;
};

}  // namespace Vorn::FaceAssistance
