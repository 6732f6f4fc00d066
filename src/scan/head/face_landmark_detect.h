#pragma once

#include <array>

#include "scan/vision/detection.h"
#include "scan/vision/image_predictor.h"

namespace Vorn::FaceAssistance {

/// Finds the 468 landmarks of a face that the face detector has found.
class FaceLandmarkDetect final : public ImagePredictor {
public:
    static constexpr size_t kLandmarkCount = 468;

    struct Result {
        /// 0..1; below one half the crop holds no face.
        float score = 0;
        /// In the normalised coordinates of the frame's central square, with y growing upwards and z towards the
        /// camera; z has the unit of x.
        std::array<Vec3, kLandmarkCount> landmarks{};
    };

    /// Throws `ModelError` unless the model gives the landmarks and a score.
    explicit FaceLandmarkDetect(const std::string& modelFile);

    Task<Result> InvokeAsync(CameraFrame frame, Detection face);
    /// The same on the calling thread.
    const Result& Invoke(const Bitmap& frame, const Detection& face);

    /// Maps the frame's coordinates into an upright square round the face that the detector found.
    static Mat4 CalcCropMatrix(const Detection& face);

private:
    std::span<const float> _landmarks;
    std::span<const float> _score;
    Result _result;
};

}  // namespace Vorn::FaceAssistance
