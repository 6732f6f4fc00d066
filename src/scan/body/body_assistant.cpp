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

const VisibilityGroup kVisibilityGroups[] = {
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

constexpr int kVisibleFrames = 5;
constexpr int kHiddenFramePenalty = 2;
constexpr float kEmaAlpha = 0.2f;
constexpr double kConfidentVisibility = 0.8;  // before the sigmoid
constexpr double kSmallestArea = 0.32, kLargeArea = 0.55;

// In degrees.
constexpr float kLargestDeviation = 5;
constexpr float kLowestArm = 20, kHighestArm = 40;
constexpr float kNarrowestStance = 10, kWidestStance = 30;

float AngleBetween(Vec2 a, Vec2 b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    return lengths < 1e-15f ? 0 : glm::degrees(std::acos(glm::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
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
    return any ? (max.y - min.y) * (max.x - min.x) : 0;
}

}  // namespace

void BodyAssistant::CheckVisibilities(const Landmarks& landmarks) {
    bool allVisible = true;
    for (const VisibilityGroup& group : kVisibilityGroups) {
        float sum = 0;
        for (int index : group.landmarks) sum += Sigmoid(landmarks[index].w);

        int& frames = _visibleFrames[group.part];
        if (sum / float(group.landmarks.size()) >= group.threshold) {
            if (++frames >= kVisibleFrames) OnVisibleStatus(group.part, true);
        } else {
            frames = std::max(frames - kHiddenFramePenalty, 0);
            if (frames == 0) OnVisibleStatus(group.part, false);
        }
        allVisible = allVisible && frames >= kVisibleFrames;
    }
    if (allVisible) IsVisible = true;
}

void BodyAssistant::CheckBodyPosition(const Landmarks& landmarks) {
    _bodyCenter = (1 - kEmaAlpha) * _bodyCenter + kEmaAlpha * Midpoint(landmarks, LeftHip, RightHip);
    _bodyArea = kEmaAlpha * ConfidentArea(landmarks) + (1 - kEmaAlpha) * _bodyArea;
    IsBodyCenterOk = _bodyCenter.x > 0.4 && _bodyCenter.x < 0.6 && _bodyCenter.y > 0.35 && _bodyCenter.y < 0.65;
    IsAreaOk = _bodyArea > kSmallestArea;

    if (IsBodyCenterOk && IsAreaOk) {
        OnBodyPos(BodyPos::Ok);
    } else {
        OnBodyPos(_bodyArea > kLargeArea ? BodyPos::Further : BodyPos::Closer);
    }
}

void BodyAssistant::CalcAngles(const Landmarks& landmarks) {
    const Vec2 torso = Midpoint(landmarks, LeftHip, RightHip) - Midpoint(landmarks, LeftShoulder, RightShoulder);
    Angles angles;
    for (const Limb& limb : kLimbs) {
        angles[limb.part] = AngleBetween(torso, Vec2(landmarks[limb.tip] - landmarks[limb.root]));
    }
    _anglesQueue.Enqueue(std::move(angles));

    const float count = float(_anglesQueue.Count());
    for (auto& [part, mean] : _meanAngles) {
        float sum = 0, squares = 0;
        for (const Angles& measured : _anglesQueue) sum += measured.at(part);
        mean = sum / count;
        for (const Angles& measured : _anglesQueue) squares += (measured.at(part) - mean) * (measured.at(part) - mean);
        _deviations[part] = std::sqrt(squares / count);
    }
}

bool BodyAssistant::AreSteady(Body left, Body right) {
    return _deviations[left] <= kLargestDeviation && _deviations[right] <= kLargestDeviation;
}

void BodyAssistant::ChangeHandsAngleStatus() {
    if (!AreSteady(Body::LHand, Body::RHand)) return;
    const float left = _meanAngles[Body::LHand], right = _meanAngles[Body::RHand];
    const HandsStatus status = std::min(left, right) < kLowestArm    ? HandsStatus::ArmsHigher
                               : std::max(left, right) > kHighestArm ? HandsStatus::ArmsLower
                                                                     : HandsStatus::ArmsOk;
    IsAngleArmsOk = status == HandsStatus::ArmsOk;
    OnHandsStatus(status);
}

void BodyAssistant::ChangeLegsAngleStatus() {
    if (!AreSteady(Body::LLeg, Body::RLeg)) return;
    const float stance = _meanAngles[Body::LLeg] + _meanAngles[Body::RLeg];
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
