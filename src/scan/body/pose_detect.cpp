#include "scan/body/pose_detect.h"

#include <algorithm>

namespace Vorn::BodyAssistance {
namespace {

constexpr float kScoreThreshold = 0.5f;

/// The detector sees the whole frame in a letterboxed square, while the crops after it are made in the frame's central
/// square; `scale` is the first square's side over the second's. Both squares share their centre.
Detection FromLetterbox(Detection pose, Vec2 scale) {
    const auto map = [&](Vec2 point) { return (point - 0.5f) * scale + 0.5f; };
    const Vec2 corner = map(pose.rect.Min());
    pose.rect = {corner.x, corner.y, pose.rect.width * scale.x, pose.rect.height * scale.y};
    for (Vec2& keypoint : pose.keypoints) keypoint = map(keypoint);
    return pose;
}

}  // namespace

PoseDetect::PoseDetect(const std::string& modelFile)
    : SsdDetector(modelFile, {.aspectMode = TensorExtension::AspectMode::Fit,
                              .normalisation = TensorExtension::kMinusOneToOne,
                              .strides = {8, 16, 32, 32, 32},
                              .fewestKeypoints = 2}) {}

Task<Detection> PoseDetect::InvokeAsync(CameraFrame frame) {
    return RunExclusively([this, frame] {
        const auto poses = GetResults(*frame, kScoreThreshold);
        if (poses.empty()) return Result::Negative();
        const Vec2 size(frame->width, frame->height);
        const Vec2 input = InputSize();
        const TensorExtension::ResizeOptions letterbox{
            .width = int(input.x), .height = int(input.y), .aspectMode = TensorExtension::AspectMode::Fit};
        const float centralSquare = std::min(size.x, size.y);
        return FromLetterbox(poses.front(), TensorExtension::WindowSize(size, letterbox) / centralSquare);
    });
}

}  // namespace Vorn::BodyAssistance
