/*
 * Crops a square round a known pose, runs the landmark model on it and maps the points back into
 * the frame's coordinates. `CalcCropMatrix` builds the mapping, `Predict` uses it forwards and
 * `DecodeLandmarks` uses its inverse, so all three must share one matrix. The landmarks are then
 * smoothed over time, and `LandmarkToDetection` turns them into the pose for the next crop.
 * `_result` and the filters persist between runs, so runs must not overlap and timestamps must
 * grow.
 */
#include "scan/body/pose_landmark_detect.h"

#include <cmath>
#include <glm/matrix.hpp>
#include <stdexcept>

#include "core/clock.h"
#include "core/log.h"
#include "core/maths_coding.h"
#include "scan/vision/rect_transformation.h"

namespace Vorn::BodyAssistance {
namespace {

// The model gives six helper points after the landmarks.
constexpr size_t kModelPoints = 39;
// Only the first four are read here: x, y, z and the visibility.
constexpr size_t kValuesPerLandmark = 5;
constexpr size_t kValuesPerWorldLandmark = 3;
constexpr float kPerPixel = 1.0f / 255;

constexpr Vec2 PoseShift{0, 0};
constexpr Vec2 PoseScale{1.5f, 1.5f};
// `CalcRotationDegree` gives this for a person who stands upright.
constexpr float kUprightRotation = -180;
// From the hips to above the head, in distances from the hips to the nose.
constexpr float kHeadroom = 1.2f;

}  // namespace

void PoseLandmarkDetect::Options::Describe(Type<Options>& type) {
    type.Field("useWorldLandmarks", &Options::useWorldLandmarks)
        .Field("useFilter", &Options::useFilter)
        .Field("filterVelocityScale", &Options::filterVelocityScale);
}

// `exchange` stores the new scale and returns the old one for the comparison, so a change is
// reported once.
bool PoseLandmarkDetect::Options::CheckFilterUpdated() {
    return std::exchange(cachedFilterVelocityScale, filterVelocityScale) != filterVelocityScale;
}

PoseLandmarkDetect::PoseLandmarkDetect(const std::string& modelFile)
    : ImagePredictor(modelFile, TensorExtension::AspectMode::Fill),
      output0(_interpreter.Output(0, kModelPoints * kValuesPerLandmark)),
      output1(_interpreter.Output(1, 1)),
      output4(_interpreter.Output(4, kModelPoints * kValuesPerWorldLandmark)) {
    // The cached scale starts out equal to the default, so `CheckFilterUpdated` would not report
    // it and the filters would never receive it.
    ApplyVelocityScale(_filterOptions.filterVelocityScale);
}

void PoseLandmarkDetect::Invoke(const Bitmap&) {
    throw std::logic_error("Use Invoke(Texture, PalmDetect.Result)");
}

Task<PoseLandmarkDetect::Result> PoseLandmarkDetect::InvokeAsync(CameraFrame frame, Detection pose, Options options) {
    // The time is taken at the call, so waiting for an earlier run does not distort it. The lambda
    // returns a copy of `_result`, which the next run overwrites.
    return RunExclusively([=, this, now = Clock::Now()] { return Invoke(*frame, pose, options, now); });
}

const PoseLandmarkDetect::Result& PoseLandmarkDetect::Invoke(const Bitmap& frame, const Detection& pose,
                                                             const Options& options, double timestamp) {
    const Mat4 cropMatrix = CalcCropMatrix(pose);
    Predict(frame, cropMatrix);
    return GetResult(cropMatrix, options, timestamp);
}

const PoseLandmarkDetect::Result& PoseLandmarkDetect::GetResult(const Mat4& cropMatrix, const Options& options,
                                                                double timestamp) {
    _result.score = output1[0];
    // Decoding comes first, because the two steps below read the landmarks it writes. With
    // `useWorldLandmarks` off, the world landmarks keep their earlier values.
    DecodeLandmarks(cropMatrix);
    if (options.useFilter) Filter(options, timestamp);
    if (options.useWorldLandmarks) CalcWorldLandmarks();
    return _result;
}

Mat4 PoseLandmarkDetect::CalcCropMatrix(const Detection& pose) {
    // `at` throws if the pose lacks either keypoint. The pose's own rectangle is not used, and
    // `LandmarkToDetection` leaves it unset.
    const Vec2 hips = pose.keypoints.at(0), top = pose.keypoints.at(1);
    return RectTransformation{.rect = AlignmentPointsToRect(hips, top),
                              .rotationDegree = CalcRotationDegree(hips, top) - kUprightRotation,
                              .shift = PoseShift,
                              .scale = PoseScale}
        .Matrix();
}

// Returns a square centred on the first point and reaching to the second. Hips at (0.5, 0.6) and a
// top at (0.5, 0.2) give a radius of 0.4 and a square of side 0.8 from (0.1, 0.2).
Rect PoseLandmarkDetect::AlignmentPointsToRect(Vec2 centre, Vec2 scalePoint) {
    // A square of no size has no inverse, and its NaNs would stay in the filters for good.
    constexpr float kSmallestRadius = 1e-3f;
    const float radius = std::max(glm::distance(centre, scalePoint), kSmallestRadius);
    return {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
}

float PoseLandmarkDetect::CalcRotationDegree(Vec2 a, Vec2 b) {
    // With y growing downwards, hips at (0.5, 0.6) and a top at (0.5, 0.2) give atan2(0.4, 0) = 90
    // degrees, and so -180. A top level with the hips and to their right gives -270.
    return -glm::degrees(std::atan2(a.y - b.y, a.x - b.x) + kPi / 2);
}

Detection PoseLandmarkDetect::LandmarkToDetection(const Result& result) {
    const Vec2 hips = Midpoint(result.viewportLandmarks, LeftHip, RightHip);
    const Vec2 top = hips + kHeadroom * (Vec2(result.viewportLandmarks[Nose]) - hips);
    // Landmarks have y growing upwards and detections downwards. Hips at y 0.4 and a nose at 0.7
    // put the top at 0.76, so the keypoints get y 0.6 and 0.24.
    return {.score = result.score, .keypoints = {{hips.x, 1 - hips.y}, {top.x, 1 - top.y}}};
}

void PoseLandmarkDetect::DecodeLandmarks(const Mat4& cropMatrix) {
    const Mat4 toFrame = glm::inverse(cropMatrix);
    // The length of the first column is the crop's scale in the frame, whatever its rotation.
    const float scale = glm::length(Vec3(toFrame[0]));
    for (size_t i = 0; i < LandmarkCount; ++i) {
        const auto raw = output0.subspan(i * kValuesPerLandmark);
        // A raw y of 51 becomes 1 - 0.2 = 0.8, growing upwards. The final 1 lets the matrix move
        // the point; the visibility takes its place afterwards.
        const Vec4 inCrop(raw[0] * kPerPixel, 1 - raw[1] * kPerPixel, raw[2] * scale * scale * kPerPixel, 1);
        _result.viewportLandmarks[i] = Vec4(Vec3(toFrame * inCrop), raw[3]);
    }
}

void PoseLandmarkDetect::Filter(const Options& options, double timestamp) {
    // The cache has to live in the member, since `options` is the caller's and may be a new copy
    // for each frame.
    _filterOptions.filterVelocityScale = options.filterVelocityScale;
    if (_filterOptions.CheckFilterUpdated()) ApplyVelocityScale(options.filterVelocityScale);
    Landmarks& landmarks = _result.viewportLandmarks;
    Bounds bounds{Vec3(landmarks[0]), Vec3(landmarks[0])};
    for (const Vec4& landmark : landmarks) bounds.Include(Vec3(landmark));
    // The inverse of the mean of the body's width and height, so that movement is judged relative
    // to its size: 0.4 by 0.6 gives 2. If all landmarks coincide this is infinite, and the frame
    // stays unfiltered.
    const float valueScale = 2 / (bounds.Size().x + bounds.Size().y);
    if (!std::isfinite(valueScale)) return;

    for (size_t i = 0; i < LandmarkCount; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            RelativeVelocityFilter& filter = _filters[i][axis];
            const auto filtered = filter.Apply(timestamp, valueScale, landmarks[i][axis]);
            // All the filters have seen the same timestamps.
            if (!filtered) return Log::Warning("New timestamp is equal or less than the last one.");
            landmarks[i][axis] = *filtered;
        }
    }
}

void PoseLandmarkDetect::ApplyVelocityScale(Vec3 scale) {
    for (auto& filters : _filters) {
        for (int axis = 0; axis < 3; ++axis) filters[axis].velocityScale = scale[axis];
    }
}

void PoseLandmarkDetect::CalcWorldLandmarks() {
    for (size_t i = 0; i < LandmarkCount; ++i) {
        const auto raw = output4.subspan(i * kValuesPerWorldLandmark);
        // The visibility is shared with the viewport landmark, and y is negated to grow upwards.
        _result.worldLandmarks[i] = {raw[0], -raw[1], raw[2], _result.viewportLandmarks[i].w};
    }
}

}  // namespace Vorn::BodyAssistance
