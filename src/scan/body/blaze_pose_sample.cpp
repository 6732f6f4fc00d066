/*
 * Turns camera frames into landmarks and feeds them to the body checks. Each accepted frame starts
 * one coroutine, which runs the detector if the last pose is too uncertain, then the landmark
 * model, then the check that is due. `_poseResult` links the frames: the landmarks of one give the
 * crop for the next. The flags in `_bodyAssistant` choose the check, and its status events come
 * back here as text for the label.
 */
#include "scan/body/blaze_pose_sample.h"

#include <fmt/format.h>

#include "core/clock.h"
#include "scan/recorder/scan_overlays.h"
#include "scan/recorder/stay_awake.h"

namespace Vorn::BodyAssistance {
namespace {

constexpr float kWarmUpTime = 0.2f;
constexpr float kTrackingScore = 0.5f;
constexpr float kUsableScore = 0.3f;

// These three tables are indexed by enumerator value, so they must keep the order of `Body`,
// `HandsStatus` and `LegsStatus`.
constexpr const char* kBodyNames[] = {"Head", "Body", "LHand", "RHand", "LLeg", "RLeg"};
constexpr const char* kHandsStatusNames[] = {"ArmsHigher", "ArmsLower", "ArmsOk"};
constexpr const char* kLegsStatusNames[] = {"LegsWider", "LegsCloser", "LegsOk"};

}  // namespace

MIRRORLING_REGISTER(BlazePoseSample);

void BlazePoseSample::Describe(Type<BlazePoseSample>& type) {
    type.Field("poseDetectionModelFile", &BlazePoseSample::_poseDetectionModelFile)
        .Field("poseLandmarkModelFile", &BlazePoseSample::_poseLandmarkModelFile)
        .Field("visibilityThreshold", &BlazePoseSample::_visibilityThreshold)
        .Field("landmarkOptions", &BlazePoseSample::_landmarkOptions)
        .Field("textView", &BlazePoseSample::_textView)
        .Field("draw", &BlazePoseSample::_draw)
        .Field("recEvents", &BlazePoseSample::_recEvents)
        .Field("gyro", &BlazePoseSample::_gyro)
        .Field("playOnStart", &BlazePoseSample::_playOnStart);
    type.Method("Init", &BlazePoseSample::Init).Method("Pause", &BlazePoseSample::Pause);
}

void BlazePoseSample::OnStart() {
    if (_playOnStart) Init();
}

void BlazePoseSample::Init() {
    // A second call would load the models again and register the handlers twice. `_poseLandmark`
    // is assigned last, so after a failed load it is still null and `Init` can be tried again.
    if (_poseLandmark) return;
    try {
        _poseDetect = std::make_shared<PoseDetect>(_poseDetectionModelFile);
        _poseLandmark = std::make_shared<PoseLandmarkDetect>(_poseLandmarkModelFile);
    } catch (const ModelError&) {
        _recEvents->OnProblem(Recorder::kModelProblem);
        throw;
    }
    _bodyAssistant.OnHandsStatus.Add(this, &BlazePoseSample::TextHandsStatus);
    _bodyAssistant.OnLegsStatus.Add(this, &BlazePoseSample::TextLegsStatus);
    _recEvents->OnTextureUpdate.Add(this, &BlazePoseSample::OnTextureUpdate);
    _recEvents->SetBodyPart(Recorder::BodyPart::Body);
    Recorder::StayAwake(true);
    OnInit();
}

void BlazePoseSample::OnDestroy() {
    _poseDetect = nullptr;
    _poseLandmark = nullptr;
    Recorder::StayAwake(false);
}

bool BlazePoseSample::NeedsDetectionUpdate() const {
    // Written as a negation so that a NaN score also calls for the detector.
    return !(_poseResult.score >= kTrackingScore);
}

void BlazePoseSample::OnTextureUpdate(const CameraFrame& frame) {
    if (_onPause) return;
    _tmr += Clock::Delta();
    // Frames that arrive during an analysis are dropped, not queued. With frames 0.06 s apart, the
    // fourth (0.24 s) is the first to get past the warm-up.
    if (_tmr > kWarmUpTime && !_task.IsRunning() && _gyro->Check()) _task = InvokeAsync(frame);
}

// Takes the frame by value because the coroutine outlives the call that starts it and needs the
// frame after each suspension.
Routine<> BlazePoseSample::InvokeAsync(CameraFrame frame) {
    if (NeedsDetectionUpdate()) _poseResult = co_await _poseDetect->InvokeAsync(frame);
    if (_poseResult.score < 0) co_return;

    const auto result = co_await _poseLandmark->InvokeAsync(frame, _poseResult, _landmarkOptions);
    // Below 0.3 only the score is stored, which sends the next frame to the detector. A score of
    // 0.4 does replace the pose, but being under 0.5 it makes the detector run again too.
    if (result.score < kUsableScore) {
        _poseResult.score = result.score;
    } else {
        _poseResult = PoseLandmarkDetect::LandmarkToDetection(result);
    }
    UpdateTex(result);
}

void BlazePoseSample::UpdateTex(const PoseLandmarkDetect::Result& result) {
    BodyAssistant& checks = _bodyAssistant;
    const Landmarks& landmarks = result.viewportLandmarks;
    // Raises `OnStart` once, until `ClearFlags` resets `IsStart`.
    if (!std::exchange(checks.IsStart, true)) checks.OnStart();

    if (!checks.IsVisible) {
        checks.CheckVisibilities(landmarks);
    } else if (!checks.IsAreaOk) {
        checks.CheckBodyPosition(landmarks);
        if (_textView) {
            _textView->SetText(
                fmt::format("Come closer: {} Body area: {}", checks.IsAreaOk ? "True" : "False", checks.BodyArea()));
        }
        // Someone too far away goes back to the visibility stage, so the area is not measured
        // again until that stage has passed once more.
        checks.IsVisible = checks.IsAreaOk;
    } else if (!checks.IsAngleArmsOk) {
        checks.CalcAngles(landmarks);
        checks.ChangeHandsAngleStatus();
    } else {
        // Arms that have passed are not judged again while the legs are checked; `CalcAngles` goes
        // on filling the same history.
        if (!checks.IsAngleLegsOk) {
            checks.CalcAngles(landmarks);
            checks.ChangeLegsAngleStatus();
        }
        if (_draw && _landmarkOptions.useWorldLandmarks) {
            _draw->DrawWorldLandmarks(result.worldLandmarks, _visibilityThreshold);
        }
    }
}

void BlazePoseSample::TextHandsStatus(HandsStatus status) {
    ShowAngles(kHandsStatusNames[int(status)]);
}

void BlazePoseSample::TextLegsStatus(LegsStatus status) {
    ShowAngles(kLegsStatusNames[int(status)]);
}

void BlazePoseSample::ShowAngles(const char* status) {
    if (!_textView) return;
    std::string text = fmt::format("{}, \n", status);
    for (const auto& [part, angle] : _bodyAssistant.MeanAngles()) {
        text += fmt::format("{} {}, \n", kBodyNames[int(part)], angle);
    }
    _textView->SetText(text);
}

}  // namespace Vorn::BodyAssistance
