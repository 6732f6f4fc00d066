#pragma once

#include <glm/matrix.hpp>
#include <optional>

#include "scan/head/face_landmark_detect.h"
#include "scan/vision/detection.h"
#include "scan/vision/image_predictor.h"

namespace Vorn::FaceAssistance {

/// Reads a head's turn (x), nod (y) and alignment (z) from a frame. The first two are 0 for a straight head.
class HeadPositionModel final : public ImagePredictor {
public:
    explicit HeadPositionModel(const std::string& modelFile);

    Task<Vec3> InvokeAsync(CameraFrame frame);
};

/// How a head is turned: the rotation that carries the average face onto it, in the camera's axes (x to the frame's
/// right, y up, z towards the camera). The angles are in degrees, 0 for a face that looks into the camera.
struct HeadRotation {
    Mat3 rotation{1};

    float Turn() const;  ///< positive when the nose points to the frame's left
    float Nod() const;   ///< positive when the face looks up
    /// Positive when the eye line turns counter-clockwise on the frame, and 180 for a head upside down.
    float Roll() const;
    /// The rotation from `start` to this one, about the camera's axes.
    HeadRotation From(const HeadRotation& start) const { return {rotation * glm::transpose(start.rotation)}; }
    /// How far it is from `other`, in degrees about any axis.
    float DegreesFrom(const HeadRotation& other) const;
};

/// The landmarks of an average face that fix its pose, with their weights. Read from the file that comes with the
/// landmark model.
struct FaceGeometry {
    struct Point {
        size_t index = 0;
        float weight = 0;
        Vec3 position{0};  // x to the face's left, y up, z out of the face
    };

    /// Throws `DataError` for a file that doesn't describe the model's landmarks.
    static FaceGeometry Load(const std::string& file);

    std::vector<Point> points;
};

/// The rotation that carries the average face onto `landmarks` (weighted least squares over its points, with any
/// scale and offset), as seen from the camera. Nothing when the landmarks can't be a face, e.g. a mirror image of one.
std::optional<HeadRotation> MeasureHeadRotation(const FaceGeometry& geometry, std::span<const Vec3> landmarks);

/// Stands in for `HeadPositionModel`: finds the face's landmarks and measures how the head is turned. The values it
/// gives are those of the head model: the turn times 1.4, the nod, and an alignment that is just under 1 for an upright
/// head. Turns of 30 degrees and nods of 24 reach the ends of the sweeps.
class HeadPositionEstimator {
public:
    static constexpr float kTurnDegrees = 60;  // per unit of the head model's turn, before its factor of 1.4
    static constexpr float kNodDegrees = 48;   // per unit of its nod

    /// Throws `ModelError` for files that cannot be used.
    HeadPositionEstimator(const std::string& landmarkModelFile, const std::string& geometryFile);

    /// Nothing when the crop round `face` holds no face.
    Task<std::optional<HeadRotation>> InvokeAsync(CameraFrame frame, Detection face);
    std::optional<HeadRotation> Invoke(const Bitmap& frame, const Detection& face);

    /// Whether a head measured as `rotation`, and as `previous` in the frame examined before, may be taken as its
    /// owner's straight pose: one that has hardly moved since, and is near the average face's on every axis.
    static bool MayBeLevel(const HeadRotation& rotation, const HeadRotation& previous);

    /// Rotations are measured from this one: the person's own straight pose, once it is known, and until then the
    /// average face that looks into the camera. Whose face it is, and how the phone is held, change how far a head
    /// seems to nod when its owner looks at the phone.
    void TakeAsLevel(const HeadRotation& rotation) { _level = rotation; }
    Vec3 Reading(const HeadRotation& rotation) const;

private:
    std::shared_ptr<FaceLandmarkDetect> _landmarks;
    std::shared_ptr<const FaceGeometry> _geometry;
    HeadRotation _level;
};

/// The smoothed head position. `moving_x` and `moving_y` run from 0 to 1, with the straight head in the middle.
struct HeadPosition {
    /// Blends in one reading of the model.
    void FaceCenter(Vec3 reading);
    /// Forgets the readings before this one.
    void StartAt(Vec3 reading);
    bool CheckCenterAlignHead() const;

    float moving_x = 0.5f;
    float moving_y = 0.5f;
    float moving_z = 0.5f;
};

}  // namespace Vorn::FaceAssistance
