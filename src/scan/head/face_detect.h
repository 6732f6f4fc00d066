#pragma once

#include "scan/vision/ssd_detector.h"

namespace Vorn::FaceAssistance {

/// Finds faces in the central square of a frame.
class FaceDetect final : public SsdDetector {
public:
    using Result = Detection;
    /// Indices into a result's keypoints. Left and right are the person's own.
    enum KeyPoint { RightEye, LeftEye, Nose, Mouth, RightEar, LeftEar };
    static constexpr int KEY_POINT_SIZE = 6;

    explicit FaceDetect(const std::string& modelFile);

    /// The faces, the most certain first.
    Task<std::vector<Result>> InvokeAsync(CameraFrame frame, float scoreThreshold, float iouThreshold);
    /// The same on the calling thread.
    std::vector<Result> Invoke(const Bitmap& frame, float scoreThreshold, float iouThreshold);
};

}  // namespace Vorn::FaceAssistance
