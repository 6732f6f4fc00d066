#include "scan/head/head_position.h"

#include <cmath>

#include "scan/head/face_detect.h"

namespace Vorn::FaceAssistance {
namespace {

constexpr Vec3 mobilenetMean{0.485f, 0.456f, 0.406f};
constexpr Vec3 mobilenetStd{0.229f, 0.224f, 0.225f};
constexpr float kTurnRange = 1.4f;
constexpr float alphaMove = 0.8f;

// The nose's offsets from the middle of the ears are measured in distances between the ears. The gains put the
// outermost recorded segments at a turn of about 25 degrees and a nod of about 18.
constexpr float kTurnGain = 1.25f;
constexpr float kNodGain = 2.2f;
// An upright head scores just under 1, and one tilted by 14 degrees no longer counts as straight.
constexpr float kUprightAlignment = 0.99f;
constexpr float kAlignmentLossPerDegree = 0.01f;

Vec2 NoseOffset(const Detection& face) {
    const Vec2 left = face.keypoints[FaceDetect::LeftEar], right = face.keypoints[FaceDetect::RightEar];
    return (face.keypoints[FaceDetect::Nose] - (left + right) * 0.5f) / glm::distance(left, right);
}

float ToUnitRange(float offset) {
    return (offset > 0.5f ? 0.49f : std::max(offset, -0.5f)) + 0.5f;
}

}  // namespace

HeadPositionModel::HeadPositionModel(const std::string& modelFile)
    : ImagePredictor(modelFile, TensorExtension::AspectMode::Fill, {mobilenetMean, mobilenetStd}) {
    if (_interpreter.Output(0).size() < 3) _interpreter.Fail("its output 0 holds fewer than three values");
}

Task<Vec3> HeadPositionModel::InvokeAsync(CameraFrame frame) {
    return RunExclusively([this, frame] {
        Predict(*frame);
        const auto values = _interpreter.Output(0);
        return Vec3(values[0], values[1], values[2]);
    });
}

void HeadPositionEstimator::TakeAsLevel(const Detection& face) {
    _levelNoseDrop = NoseOffset(face).y;
}

Vec3 HeadPositionEstimator::Estimate(const Detection& face) const {
    const Vec2 nose = NoseOffset(face);
    const auto& points = face.keypoints;
    const Vec2 eyeLine = points[FaceDetect::LeftEye] - points[FaceDetect::RightEye];
    const float tilt = glm::degrees(std::abs(std::atan2(eyeLine.y, eyeLine.x)));
    // The preview is a mirror, so x grows as the nose moves to the frame's left.
    return {-nose.x * kTurnGain, (_levelNoseDrop - nose.y) * kNodGain,
            kUprightAlignment - tilt * kAlignmentLossPerDegree};
}

void HeadPosition::FaceCenter(Vec3 reading) {
    if (!std::isfinite(reading.x + reading.y + reading.z)) return;
    const auto blend = [](float& smoothed, float value) { smoothed = alphaMove * value + (1 - alphaMove) * smoothed; };
    blend(moving_x, ToUnitRange(reading.x / kTurnRange));
    blend(moving_y, ToUnitRange(reading.y));
    blend(moving_z, reading.z);
}

bool HeadPosition::CheckCenterAlignHead() const {
    return moving_x > 0.4f && moving_x < 0.6f && moving_z > 0.85f && moving_z < 1.0f;
}

}  // namespace Vorn::FaceAssistance
