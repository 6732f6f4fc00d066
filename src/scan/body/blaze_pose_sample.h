#pragma once

#include "engine/ui/label.h"
#include "scan/body/body_assistant.h"
#include "scan/body/pose_detect.h"
#include "scan/body/pose_landmark_detect.h"
#include "scan/body/skeleton_view.h"
#include "scan/recorder/device_gyro.h"
#include "scan/recorder/device_rec_events.h"

namespace Vorn::BodyAssistance {

/// Follows a person through the camera's frames, one analysis at a time, and hands the landmarks to the checks.
/// The detector runs only while the landmarks of the frame before cannot tell where the person is.
class BlazePoseSample final : public SceneComponent {
public:
    static void Describe(Type<BlazePoseSample>& type);

    /// Loads the models and begins to analyse.
    void Init();
    void Pause(bool paused) { _onPause = paused; }
    BodyAssistant& GetAssistant() { return _bodyAssistant; }
    bool NeedsDetectionUpdate() const;

    CallbackList<> OnInit;

private:
    void OnStart() override;
    void OnDestroy() override;

    void OnTextureUpdate(const CameraFrame& frame);
    Routine<> InvokeAsync(CameraFrame frame);
    /// Runs the one stage of the checks that is due.
    void UpdateTex(const PoseLandmarkDetect::Result& result);
    void TextHandsStatus(HandsStatus status);
    void TextLegsStatus(LegsStatus status);
    void ShowAngles(const char* status);

    std::string _poseDetectionModelFile = "coco_ssd_mobilenet_quant.tflite";
    std::string _poseLandmarkModelFile = "coco_ssd_mobilenet_quant.tflite";
    float _visibilityThreshold = 0.5f;
    PoseLandmarkDetect::Options _landmarkOptions;
    Ref<Label> _textView;     // for developers
    Ref<SkeletonView> _draw;  // for developers
    Ref<Recorder::DeviceRecEvents> _recEvents;
    Ref<Recorder::DeviceGyro> _gyro;
    bool _playOnStart = false;

    std::shared_ptr<PoseDetect> _poseDetect;
    std::shared_ptr<PoseLandmarkDetect> _poseLandmark;
    PoseDetect::Result _poseResult = PoseDetect::Result::Negative();
    BodyAssistant _bodyAssistant;
    Task<> _task;
    bool _onPause = false;
    float _tmr = 0;  // seconds of camera frames so far
};

}  // namespace Vorn::BodyAssistance
