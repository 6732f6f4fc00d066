#include "scan/body/pose_detect.h"

namespace Vorn::BodyAssistance {
namespace {

constexpr float kScoreThreshold = 0.5f;

}  // namespace

PoseDetect::PoseDetect(const std::string& modelFile)
    : SsdDetector(modelFile, {.aspectMode = TensorExtension::AspectMode::Fit,
                              .normalisation = TensorExtension::kMinusOneToOne,
                              .strides = {8, 16, 32, 32, 32},
                              .fewestKeypoints = 2}) {}

Task<Detection> PoseDetect::InvokeAsync(CameraFrame frame) {
    return RunExclusively([this, frame] {
        const auto poses = GetResults(*frame, kScoreThreshold);
        return poses.empty() ? Result::Negative() : poses.front();
    });
}

}  // namespace Vorn::BodyAssistance
