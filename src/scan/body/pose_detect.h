#pragma once

#include "scan/vision/ssd_detector.h"

namespace Vorn::BodyAssistance {

/// Finds a person anywhere in a frame. The first keypoint is between the hips and the second above the head. Its
/// coordinates are those of the frame's central square, as the landmark model's are, with y growing downwards.
class PoseDetect final : public SsdDetector {
public:
    using Result = Detection;

    explicit PoseDetect(const std::string& modelFile);

    /// The most certain pose, or `Result::Negative()`.
    Task<Result> InvokeAsync(CameraFrame frame);
};

}  // namespace Vorn::BodyAssistance
