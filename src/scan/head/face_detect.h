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

    /// The faces as `InvokeAsync` finds them, except that a face that the model finds with a higher score in the frame
    /// turned over is taken as found there, and its box and keypoints turned back into the frame. The model knows
    /// upright faces only: one that is upside down it finds less surely, and with the eyes and the mouth of an upright
    /// one, where the forehead and the chin are. Costs a second inference.
    Task<std::vector<Result>> InvokeEitherWayUpAsync(CameraFrame frame, float scoreThreshold, float iouThreshold);
    /// The same on the calling thread.
    std::vector<Result> InvokeEitherWayUp(const Bitmap& frame, float scoreThreshold, float iouThreshold);
};

}  // namespace Vorn::FaceAssistance
