#include "scan/camera/sample_person.h"

#include <cmath>
#include <stdexcept>

namespace Mirrorling {
namespace {

// Degrees, and degrees a second.
constexpr float kHeadTurn = 34, kHeadNod = 27, kHeadSpeed = 26;
constexpr float kHangingArms = 11, kRaisedArms = 30, kArmSpeed = 18;
constexpr float kLegSpread = 5.5f;
constexpr float kBodySpeed = 38;
// The landmarks' filter freezes on identical frames, short of where a limb came to rest. Nobody stands that still.
constexpr float kSway = 3;
constexpr float kSwayPeriod = 3;  // seconds

// The person first goes a little too far back, as people do.
constexpr float kOvershoot = 1.3f;  // metres, walked in two steps
constexpr float kWalkingSpeed = 1;
constexpr float kLegSwing = 14;

constexpr float kReactionTime = 0.8f;  // seconds from a spoken request to the movement
constexpr float kNeckShare = 0.35f;
constexpr float kStraightness = 0.75f;

/// Swings from the middle to one end, to the other and back at a steady speed.
float Sweep(float reach, float seconds) {
    return reach * std::asin(std::sin(seconds * kHeadSpeed / reach * kPi / 2)) / (kPi / 2);
}

float Approach(float from, float to, float step) {
    return std::abs(to - from) <= step ? to : from + std::copysign(step, to - from);
}

}  // namespace

MIRRORLING_REGISTER(SamplePerson);

void SamplePerson::Describe(Type<SamplePerson>& type) {
    type.Field("camera", &SamplePerson::camera)
        .Field("nearViewpoint", &SamplePerson::nearViewpoint)
        .Field("farViewpoint", &SamplePerson::farViewpoint);
}

void SamplePerson::Begin(Act act) {
    if (std::exchange(_act, act) != act) _actTime = 0;
}

SamplePerson::Pose SamplePerson::Goal() const {
    Pose goal{.arms = kHangingArms, .isFar = _act >= Act::StandBack};
    if (_act == Act::TurnHead) goal.headTurn = Sweep(kHeadTurn, _actTime);
    if (_act == Act::Nod) goal.headNod = Sweep(kHeadNod, _actTime);
    if (_act == Act::StandBack || (_act == Act::ComeCloser && _actTime < kReactionTime)) goal.behindMark = kOvershoot;
    if (_act == Act::TurnRound || (_act == Act::RaiseArms && _actTime > kReactionTime)) goal.arms = kRaisedArms;
    if (_act == Act::RaiseArms) goal.bodyTurn = kSway * std::sin(2 * kPi * _actTime / kSwayPeriod);
    if (_act == Act::TurnRound) goal.bodyTurn = std::min(_actTime * kBodySpeed, 360.0f);
    return goal;
}

bool SamplePerson::Advance(float seconds) {
    _actTime += seconds;
    Pose pose = Goal();
    if (_shown) {
        pose.behindMark = Approach(_shown->behindMark, pose.behindMark, kWalkingSpeed * seconds);
        pose.headTurn = Approach(_shown->headTurn, pose.headTurn, 2 * kHeadSpeed * seconds);
        pose.headNod = Approach(_shown->headNod, pose.headNod, 2 * kHeadSpeed * seconds);
        pose.arms = Approach(_shown->arms, pose.arms, kArmSpeed * seconds);
    }
    if (pose == _shown) return false;
    Show(pose);
    _shown = pose;
    return true;
}

void SamplePerson::Show(const Pose& pose) {
    GetTransform().SetLocalEulerAngles({0, pose.bodyTurn, 0});
    GetTransform().SetLocalPosition(-kForward * pose.behindMark);
    const float swing = kLegSwing * std::sin(2 * kPi * pose.behindMark / kOvershoot);
    const Vec3 look(pose.headNod, pose.headTurn, 0);
    Bone("Neck").SetLocalEulerAngles(look * kNeckShare);
    Bone("Head").SetLocalEulerAngles(look * (1 - kNeckShare));
    for (const auto& [side, outwards] : {std::pair<std::string, float>{"Left", -1}, {"Right", 1}}) {
        HangLimb(side + "Arm", side + "ForeArm", side + "Hand", outwards * Vec2(pose.arms, -swing / 2));
        HangLimb(side + "UpLeg", side + "Leg", side + "Foot", outwards * Vec2(kLegSpread, swing));
        Bone(side + "Foot").SetRotation(GetTransform().Rotation());
    }

    const Vec3 mark = GetTransform().Parent()->Position();
    const float headHeight = Bone("Neck").Position().y - mark.y + Bone("Head").LocalPosition().y;
    camera->SetPosition(mark + (pose.isFar ? farViewpoint : kUp * headHeight + nearViewpoint));
}

void SamplePerson::HangLimb(const std::string& upper, const std::string& lower, const std::string& end, Vec2 degrees) {
    const Vec3 first = Bone(lower).LocalPosition(), second = Bone(end).LocalPosition();
    const Quat straighten = glm::slerp(Quat(), FromToRotation(second, first), kStraightness);
    const Vec3 hanging = FromEuler({-degrees.y, 0, degrees.x}) * -kUp;
    Bone(lower).SetLocalRotation(straighten);
    Bone(upper).SetLocalRotation(FromToRotation(first + straighten * second, hanging));
}

Transform& SamplePerson::Bone(const std::string& name) const {
    Transform* bone = GetTransform().FindDescendant("mixamorig:" + name);
    if (!bone) throw std::runtime_error("The sample person has no bone " + name);
    return *bone;
}

}  // namespace Mirrorling
