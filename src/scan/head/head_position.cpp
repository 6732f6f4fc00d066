#include "scan/head/head_position.h"

#include <cmath>
#include <glm/matrix.hpp>

#include "core/files.h"
#include "core/json.h"

namespace Vorn::FaceAssistance {
namespace {

constexpr Vec3 mobilenetMean{0.485f, 0.456f, 0.406f};
constexpr Vec3 mobilenetStd{0.229f, 0.224f, 0.225f};
constexpr float kTurnRange = 1.4f;
constexpr float alphaMove = 0.8f;

// An upright head scores just under 1, and one tilted by 14 degrees no longer counts as straight.
constexpr float kUprightAlignment = 0.99f;
constexpr float kAlignmentLossPerDegree = 0.01f;
constexpr float kSmallestFaceScore = 0.5f;

// A straight pose of one's own lies near that of the faces that look into the camera: within the straight head's turn
// and roll, and near enough in nod that the nod sweep's ends are still in reach from it. Against the average face,
// those faces nod by about -9 degrees. It is taken from a frame that hardly differs from the one before, since a head
// that moves may be anywhere by the next.
constexpr float kLevelTurn = 6, kLevelRoll = 14;
constexpr float kLevelNod = -9, kLevelNodRange = 11;
constexpr float kStillDegrees = 2;

float ToUnitRange(float offset) {
    return (offset > 0.5f ? 0.49f : std::max(offset, -0.5f)) + 0.5f;
}

/// The rotation nearest to `matrix`, by the iteration that converges on the orthogonal factor of its polar
/// decomposition. Nothing for a matrix that is singular or holds a reflection.
std::optional<Mat3> NearestRotation(Mat3 matrix) {
    constexpr int kMostSteps = 40;
    constexpr float kConverged = 1e-6f;
    if (!(glm::determinant(matrix) > 0)) return std::nullopt;
    matrix /= std::cbrt(glm::determinant(matrix));
    for (int step = 0; step < kMostSteps; ++step) {
        const Mat3 next = 0.5f * (matrix + glm::transpose(glm::inverse(matrix)));
        float change = 0;
        for (int column = 0; column < 3; ++column) change += glm::length(next[column] - matrix[column]);
        matrix = next;
        if (change < kConverged) break;
    }
    return matrix;
}

}  // namespace

HeadPositionModel::HeadPositionModel(const std::string& modelFile)
    : ImagePredictor(modelFile, TensorExtension::AspectMode::Fill, {mobilenetMean, mobilenetStd}) {
    if (_interpreter.Output(0).size() < 3) _interpreter.Fail("its output 0 holds fewer than three values");
}

Task<Vec3> HeadPositionModel::InvokeAsync(CameraFrame frame) {
    return RunExclusively([this, frame] {
        Predict(*frame);
        const auto values = _interpreter.Output(0);
        return Vec3(values[0], values[1], values[2]);
    });
}

FaceGeometry FaceGeometry::Load(const std::string& file) {
    const Value description = Json::Parse(ReadText(file), file);
    FaceGeometry geometry;
    for (const Value& item : description["landmarks"].AsList()) {
        const std::int64_t index = item["index"].AsInteger();
        const auto& position = item["position"].AsList();
        if (index < 0 || size_t(index) >= FaceLandmarkDetect::kLandmarkCount || position.size() != 3) {
            item.Refuse("is no landmark of the model");
        }
        const float weight = float(item["weight"].AsNumber());
        if (!(weight > 0)) item["weight"].Refuse("is no weight");
        geometry.points.push_back(
            {size_t(index), weight, Vec3(position[0].AsNumber(), position[1].AsNumber(), position[2].AsNumber())});
    }
    constexpr size_t kFewestPoints = 4;
    if (geometry.points.size() < kFewestPoints) description.Refuse("names too few landmarks to fix a pose");
    return geometry;
}

std::optional<HeadRotation> MeasureHeadRotation(const FaceGeometry& geometry, std::span<const Vec3> landmarks) {
    float total = 0;
    Vec3 averageCentre(0), faceCentre(0);
    for (const auto& point : geometry.points) {
        total += point.weight;
        averageCentre += point.weight * point.position;
        faceCentre += point.weight * landmarks[point.index];
    }
    averageCentre /= total;
    faceCentre /= total;
    // The rotation R that best carries the average face onto this one maximises trace(R^T M).
    Mat3 correlation(0);
    for (const auto& point : geometry.points) {
        correlation +=
            point.weight * glm::outerProduct(landmarks[point.index] - faceCentre, point.position - averageCentre);
    }
    const std::optional<Mat3> rotation = NearestRotation(correlation);
    if (!rotation) return std::nullopt;

    return HeadRotation{*rotation};
}

// The angles are those of a turn about the camera's vertical after a nod about its horizontal, as a person turns the
// head on the neck.
float HeadRotation::Turn() const {
    const Vec3 forward = rotation[2];
    return glm::degrees(std::atan2(-forward.x, forward.z));
}

float HeadRotation::Nod() const {
    const Vec3 forward = rotation[2];
    return glm::degrees(std::atan2(forward.y, glm::length(Vec2(forward.x, forward.z))));
}

// The roll is the eye line's turn from where it would lie, for the same forward direction, on a head that doesn't lean.
float HeadRotation::Roll() const {
    const Vec3 forward = rotation[2], across = rotation[0];
    const Vec3 levelAcross = glm::cross(kUp, forward);
    // Looking straight up or down, any eye line is level.
    if (glm::length(levelAcross) < 1e-6f) return glm::degrees(std::atan2(across.y, across.x));
    const Vec3 right = glm::normalize(levelAcross), up = glm::cross(forward, right);
    return glm::degrees(std::atan2(glm::dot(across, up), glm::dot(across, right)));
}

float HeadRotation::DegreesFrom(const HeadRotation& other) const {
    const Mat3 between = From(other).rotation;
    const float cosine = (between[0][0] + between[1][1] + between[2][2] - 1) / 2;
    return glm::degrees(std::acos(glm::clamp(cosine, -1.0f, 1.0f)));
}

HeadPositionEstimator::HeadPositionEstimator(const std::string& landmarkModelFile, const std::string& geometryFile)
    : _landmarks(std::make_shared<FaceLandmarkDetect>(landmarkModelFile)) {
    // The geometry belongs to the model, so the screen refuses either alike.
    try {
        _geometry = std::make_shared<const FaceGeometry>(FaceGeometry::Load(ModelPath(geometryFile)));
    } catch (const std::exception& error) {
        throw ModelError("Cannot use the model's face geometry " + geometryFile + ": " + error.what());
    }
}

Task<std::optional<HeadRotation>> HeadPositionEstimator::InvokeAsync(CameraFrame frame, Detection face) {
    // The geometry is shared with the worker, so that it outlives an estimator that goes while the work runs.
    const Task<FaceLandmarkDetect::Result> landmarks = _landmarks->InvokeAsync(std::move(frame), std::move(face));
    const std::shared_ptr<const FaceGeometry> geometry = _geometry;
    const FaceLandmarkDetect::Result& result = co_await landmarks;
    if (result.score < kSmallestFaceScore) co_return std::nullopt;
    co_return MeasureHeadRotation(*geometry, result.landmarks);
}

std::optional<HeadRotation> HeadPositionEstimator::Invoke(const Bitmap& frame, const Detection& face) {
    const FaceLandmarkDetect::Result& result = _landmarks->Invoke(frame, face);
    if (result.score < kSmallestFaceScore) return std::nullopt;
    return MeasureHeadRotation(*_geometry, result.landmarks);
}

bool HeadPositionEstimator::MayBeLevel(const HeadRotation& rotation, const HeadRotation& previous) {
    return std::abs(rotation.Turn()) < kLevelTurn && std::abs(rotation.Nod() - kLevelNod) < kLevelNodRange &&
           std::abs(rotation.Roll()) < kLevelRoll && rotation.DegreesFrom(previous) < kStillDegrees;
}

Vec3 HeadPositionEstimator::Reading(const HeadRotation& rotation) const {
    const HeadRotation turned = rotation.From(_level);
    return {kTurnRange * turned.Turn() / kTurnDegrees, turned.Nod() / kNodDegrees,
            kUprightAlignment - std::abs(turned.Roll()) * kAlignmentLossPerDegree};
}

void HeadPosition::FaceCenter(Vec3 reading) {
    if (!std::isfinite(reading.x + reading.y + reading.z)) return;
    const auto blend = [](float& smoothed, float value) { smoothed = alphaMove * value + (1 - alphaMove) * smoothed; };
    blend(moving_x, ToUnitRange(reading.x / kTurnRange));
    blend(moving_y, ToUnitRange(reading.y));
    blend(moving_z, reading.z);
}

void HeadPosition::StartAt(Vec3 reading) {
    if (!std::isfinite(reading.x + reading.y + reading.z)) return;
    moving_x = ToUnitRange(reading.x / kTurnRange);
    moving_y = ToUnitRange(reading.y);
    moving_z = reading.z;
}

bool HeadPosition::CheckCenterAlignHead() const {
    return moving_x > 0.4f && moving_x < 0.6f && moving_z > 0.85f && moving_z < 1.0f;
}

}  // namespace Vorn::FaceAssistance
