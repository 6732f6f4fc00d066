/*
 * Judges a person's readiness from landmarks in stages: visibility, position, arm angles, leg
 * angles. The caller picks the stage by reading the public flags, and a stage that passes sets its
 * own flag. Single frames are noisy, so each stage decides on values kept between calls: frame
 * counters, a smoothed centre and area, and a short history of angles. `CalcAngles` has to run
 * before either angle status is worked out, since those read only its means and deviations.
 */
#include "scan/body/body_assistant.h"

#include <cmath>

#include "scan/vision/detection.h"

namespace Vorn::BodyAssistance {
namespace {

struct VisibilityGroup {
    Body part;
    float threshold;
    std::vector<int> landmarks;
};

// Here `LHand` is made of landmarks 12, 14 and 16, while `kLimbs` measures it from 11 to 15, so
// neither table can be derived from the other.
const VisibilityGroup landmarks_check_order[] = {
    {Body::Head, 0.9f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {Body::Body, 0.9f, {11, 12, 23, 24}},
    {Body::LHand, 0.9f, {12, 14, 16}},
    {Body::RHand, 0.9f, {11, 13, 15}},
    {Body::LLeg, 0.6f, {26, 28, 30, 32}},
    {Body::RLeg, 0.6f, {25, 27, 29, 31}},
};

struct Limb {
    Body part;
    Landmark root, tip;
};

constexpr Limb kLimbs[] = {
    {Body::LHand, LeftShoulder, LeftWrist},
    {Body::RHand, RightShoulder, RightWrist},
    {Body::LLeg, LeftHip, LeftAnkle},
    {Body::RLeg, RightHip, RightAnkle},
};

constexpr int bodyVisibleFrames = 5;
constexpr int kHiddenFramePenalty = 2;
constexpr float ema_alpha = 0.2f;
// A raw 0.8 is about 0.69 after the sigmoid.
constexpr double kConfidentVisibility = 0.8;  // before the sigmoid
constexpr double kSmallestArea = 0.32, kLargeArea = 0.55;

// In degrees.
constexpr float kLargestDeviation = 5;
constexpr float kLowestArm = 20, kHighestArm = 40;
constexpr float kNarrowestStance = 10, kWidestStance = 30;

float AngleBetween(Vec2 a, Vec2 b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    // Rounding can push the cosine just past 1, where `acos` gives NaN; hence the clamp. A limb of
    // no length counts as 0 degrees.
    return lengths < 1e-15f ? 0 : glm::degrees(std::acos(glm::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

// The sigmoid comes before the averaging, so one very high raw value cannot make up for several
// hidden landmarks. `indices` must not be empty.
float MeanVisibility(const Landmarks& landmarks, const std::vector<int>& indices) {
    float sum = 0;
    for (const int index : indices) sum += Sigmoid(landmarks[index].w);
    return sum / float(indices.size());
}

/// The area of the box round the confident landmarks; 0 when there are none.
float ConfidentArea(const Landmarks& landmarks) {
    Vec2 min(1), max(0);
    bool any = false;
    for (const Vec4& landmark : landmarks) {
        if (!(landmark.w > kConfidentVisibility)) continue;
        min = glm::min(min, Vec2(landmark));
        max = glm::max(max, Vec2(landmark));
        any = true;
    }
    // Without `any`, the untouched corners would give (0 - 1) * (0 - 1) = 1, a full frame, when no
    // landmark is confident.
    return any ? (max.y - min.y) * (max.x - min.x) : 0;
}

}  // namespace

void BodyAssistant::CheckVisibilities(const Landmarks& landmarks) {
    for (const VisibilityGroup& group : landmarks_check_order) {
        CheckVisibilitiesGroup(group.part, MeanVisibility(landmarks, group.landmarks), group.threshold);
    }
    // The loop above has given every group a counter by now; on an empty map `all_of` would be
    // true.
    if (std::ranges::all_of(bodyVisFrames, [](const auto& part) { return part.second >= bodyVisibleFrames; }))
        IsVisible = true;
}

void BodyAssistant::CheckVisibilitiesGroup(Body part, float visibility, float threshold) {
    int& frames = bodyVisFrames[part];
    if (visibility >= threshold) {
        if (++frames >= bodyVisibleFrames) OnVisibleStatus(part, true);
    } else {
        // Four visible frames and one hidden one leave 2, so three more visible frames are needed.
        // The counter has no ceiling: after 20 visible frames it takes ten hidden ones to reach 0
        // and report the part as hidden.
        frames = std::max(frames - kHiddenFramePenalty, 0);
        if (frames == 0) OnVisibleStatus(part, false);
    }
}

void BodyAssistant::CheckBodyPosition(const Landmarks& landmarks) {
    body_center = (1 - ema_alpha) * body_center + ema_alpha * Midpoint(landmarks, LeftHip, RightHip);
    // Starts from 0, so a steady area of 0.5 gives 0.1, 0.18, 0.244, 0.295 and 0.336, and passes
    // 0.32 on the fifth call.
    body_area = ema_alpha * ConfidentArea(landmarks) + (1 - ema_alpha) * body_area;
    IsBodyCenterOk = body_center.x > 0.4 && body_center.x < 0.6 && body_center.y > 0.35 && body_center.y < 0.65;
    IsAreaOk = body_area > kSmallestArea;

    if (IsBodyCenterOk && IsAreaOk) {
        OnBodyPos(BodyPos::Ok);
    } else {
        OnBodyPos(body_area > kLargeArea ? BodyPos::Further : BodyPos::Closer);
    }
}

void BodyAssistant::CalcAngles(const Landmarks& landmarks) {
    // Points from the shoulders to the hips, as a hanging limb points from root to tip. A hanging
    // arm is therefore near 0 degrees and one held out sideways near 90.
    const Vec2 torso = Midpoint(landmarks, LeftHip, RightHip) - Midpoint(landmarks, LeftShoulder, RightShoulder);
    Angles angles;
    for (const Limb& limb : kLimbs) {
        angles[limb.part] = AngleBetween(torso, Vec2(landmarks[limb.tip] - landmarks[limb.root]));
    }
    _anglesQueue.Enqueue(std::move(angles));

    const float count = float(_anglesQueue.Count());
    // Takes a plain mean over the history, which holds at least the angles just added. `at` throws
    // on a missing key, so `kLimbs` must cover every part in `ema_angles`.
    for (auto& [part, mean] : ema_angles) {
        float sum = 0, squares = 0;
        for (const Angles& measured : _anglesQueue) sum += measured.at(part);
        mean = sum / count;
        for (const Angles& measured : _anglesQueue) squares += (measured.at(part) - mean) * (measured.at(part) - mean);
        _midSquares[part] = std::sqrt(squares / count);
    }
}

// Angles of 24, 30 and 36 deviate by about 4.9 degrees and still count as steady.
bool BodyAssistant::AreSteady(Body left, Body right) {
    return _midSquares[left] <= kLargestDeviation && _midSquares[right] <= kLargestDeviation;
}

void BodyAssistant::ChangeHandsAngleStatus() {
    if (!AreSteady(Body::LHand, Body::RHand)) return;
    const float left = ema_angles[Body::LHand], right = ema_angles[Body::RHand];
    // The lower arm is judged first: 15 and 45 degrees give `ArmsHigher`. Exactly 20 and 40 pass.
    const HandsStatus status = std::min(left, right) < kLowestArm    ? HandsStatus::ArmsHigher
                               : std::max(left, right) > kHighestArm ? HandsStatus::ArmsLower
                                                                     : HandsStatus::ArmsOk;
    IsAngleArmsOk = status == HandsStatus::ArmsOk;
    OnHandsStatus(status);
}

void BodyAssistant::ChangeLegsAngleStatus() {
    if (!AreSteady(Body::LLeg, Body::RLeg)) return;
    // Only the sum counts, so legs at 5 and 15 degrees pass just as 10 and 10 do.
    const float stance = ema_angles[Body::LLeg] + ema_angles[Body::RLeg];
    const LegsStatus status = stance < kNarrowestStance ? LegsStatus::LegsWider
                              : stance > kWidestStance  ? LegsStatus::LegsCloser
                                                        : LegsStatus::LegsOk;
    IsAngleLegsOk = status == LegsStatus::LegsOk;
    OnLegsStatus(status);
}

void BodyAssistant::ClearFlags() {
    IsStart = IsVisible = IsAreaOk = IsAngleArmsOk = IsAngleLegsOk = false;
}

}  // namespace Vorn::BodyAssistance
