#pragma once

#include "core/type.h"
#include "scan/body/landmarks.h"
#include "scan/vision/detection.h"
#include "scan/vision/image_predictor.h"
#include "scan/vision/relative_velocity_filter.h"

namespace Vorn::BodyAssistance {

/// Finds the 33 landmarks of a person whose rough place is known. Coordinates are those of the frame's central square,
/// so they have the same unit on both axes and run beyond 0 and 1 along the frame's longer side.
class PoseLandmarkDetect final : public ImagePredictor {
public:
    struct Options {
        static void Describe(Type<Options>& type);

        /// Whether `filterVelocityScale` has changed since the last call. The scale applied to the filters is cached.
        bool CheckFilterUpdated();

        bool useWorldLandmarks = true;
        bool useFilter = true;
        Vec3 filterVelocityScale{10, 10, 2};
        Vec3 cachedFilterVelocityScale = filterVelocityScale;
    };

    struct Result {
        float score = 0;
        Landmarks viewportLandmarks{};
        /// In metres from the hips.
        Landmarks worldLandmarks{};
    };

    explicit PoseLandmarkDetect(const std::string& modelFile);

    Task<Result> InvokeAsync(CameraFrame frame, Detection pose, Options options);
    /// Always throws: the landmarks are found only round a pose.
    [[noreturn]] void Invoke(const Bitmap& frame);
    /// The same on the calling thread. `timestamp` is in seconds.
    const Result& Invoke(const Bitmap& frame, const Detection& pose, const Options& options, double timestamp);

    /// Maps the frame's coordinates into an upright square round the pose.
    static Mat4 CalcCropMatrix(const Detection& pose);
    static Rect AlignmentPointsToRect(Vec2 centre, Vec2 scalePoint);
    static float CalcRotationDegree(Vec2 a, Vec2 b);
    /// The pose from which to crop the next frame.
    static Detection LandmarkToDetection(const Result& result);

private:
    const Result& GetResult(const Mat4& cropMatrix, const Options& options, double timestamp);
    void DecodeLandmarks(const Mat4& cropMatrix);
    void Filter(const Options& options, double timestamp);
    void ApplyVelocityScale(Vec3 scale);
    void CalcWorldLandmarks();

    std::span<const float> output0;  // the landmarks
    std::span<const float> output1;  // the score
    std::span<const float> output4;  // the world landmarks
    std::array<std::array<RelativeVelocityFilter, 3>, LandmarkCount> _filters;
    Options _filterOptions;  // those last applied to the filters
    Result _result;
};

}  // namespace Vorn::BodyAssistance
