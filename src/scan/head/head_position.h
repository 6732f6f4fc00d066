#pragma once

#include "scan/vision/detection.h"
#include "scan/vision/image_predictor.h"

namespace Vorn::FaceAssistance {

/// Reads a head's turn (x), nod (y) and alignment (z) from a frame. The first two are 0 for a straight head.
class HeadPositionModel final : public ImagePredictor {
public:
    explicit HeadPositionModel(const std::string& modelFile);

    Task<Vec3> InvokeAsync(CameraFrame frame);
};

/// Estimates the three values of `HeadPositionModel` from the keypoints of a detected face.
class HeadPositionEstimator {
public:
    /// Nods are measured from this face. How far a nose lies below the ears depends on whose it is, and on how the
    /// phone is held.
    void TakeAsLevel(const Detection& face);
    Vec3 Estimate(const Detection& face) const;

private:
    float _levelNoseDrop = 0;
};

/// The smoothed head position. `moving_x` and `moving_y` run from 0 to 1, with the straight head in the middle.
struct HeadPosition {
    /// Blends in one reading of the model.
    void FaceCenter(Vec3 reading);
    bool CheckCenterAlignHead() const;

    float moving_x = 0.5f;
    float moving_y = 0.5f;
    float moving_z = 0.5f;
};

}  // namespace Vorn::FaceAssistance
