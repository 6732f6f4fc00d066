/*
 * Animates a person who follows scan requests with human delay and imprecision. Begin notes the
 * act, and Advance moves time on in three stages: Adjust changes what the person means to do, Goal
 * turns that into a pose, and Approach limits how far the shown pose may move towards it. Show
 * then sets the bones and the camera. Intentions and the shown pose are kept apart, so a request
 * can change in mid-movement without a jump in the limbs.
 */
#include "scan/camera/sample_person.h"

#include "engine/scene/scene_object.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Mirrorling {
namespace {

using Act = SamplePerson::Act;

// Degrees, and degrees a second.
constexpr float kHeadTurn = 34, kHeadNod = 27, kHeadSpeed = 26;
constexpr float kLookingDown = 22;
constexpr float kHangingArms = 11, kArmsAway = 15, kArmsUp = 14, kArmsDown = 6, kArmSpeed = 18;
constexpr float kFeetApart = 5.5f, kFeetStep = 2.5f, kFeetSpeed = 10;
constexpr float kBodySpeed = 38;
// The landmarks' filter freezes on identical frames, short of where a limb came to rest. Nobody stands that still.
constexpr float kSway = 3;
constexpr float kSwayPeriod = 3;  // seconds

// Metres, and metres a second.
constexpr float kOvershoot = 1.2f, kStepCloser = 0.6f, kStepBack = 0.3f, kClosest = -0.9f;
constexpr float kWalkingSpeed = 1;
constexpr float kStride = 0.6f;
constexpr float kLegSwing = 14;

// Seconds from a request to the movement, and from one small movement to the next while the request stands.
constexpr float kReactionTime = 0.8f, kPatience = 3;
constexpr float kNeckShare = 0.35f;
constexpr float kStraightness = 0.75f;

/// Swings from the middle to one end, to the other and back at a steady speed.
float Sweep(float reach, float seconds) {
    // The arcsine of a sine is a triangle wave, which keeps the speed at `kHeadSpeed` whatever the
    // reach. With a reach of 34 at 26 degrees a second, the end is reached after 1.3 s, the middle
    // again after 2.6 s and the other end after 3.9 s.
    return reach * std::asin(std::sin(seconds * kHeadSpeed / reach * kPi / 2)) / (kPi / 2);
}

float Approach(float from, float to, float step) {
    // Returns the target itself once it is within a step, so it never overshoots and exact
    // comparisons with the target work.
    return std::abs(to - from) <= step ? to : from + std::copysign(step, to - from);
}

bool IsRepeated(Act act) {
    using enum Act;
    return act == ComeCloser || act == StepBack || act == RaiseArms || act == LowerArms || act == FeetWider ||
           act == FeetCloser;
}

}  // namespace

MIRRORLING_REGISTER(SamplePerson);

void SamplePerson::Describe(Type<SamplePerson>& type) {
    type.Field("camera", &SamplePerson::camera)
        .Field("nearViewpoint", &SamplePerson::nearViewpoint)
        .Field("farViewpoint", &SamplePerson::farViewpoint);
}

SamplePerson::SamplePerson() : _arms(kHangingArms), _feet(kFeetApart) {}

void SamplePerson::Begin(Act act) {
    if (std::exchange(_act, act) == act) return;
    _actTime = 0;
    _nextAdjustment = kReactionTime;
}

void SamplePerson::Adjust() {
    switch (_act) {
        case Act::StandBack: _behindMark = kOvershoot; break;
        // From 1.2 m behind the mark, repeated requests lead to 0.6, 0, -0.6 and then -0.9, where
        // the limit holds.
        case Act::ComeCloser: _behindMark = std::max(_behindMark - kStepCloser, kClosest); break;
        case Act::StepBack: _behindMark += kStepBack; break;
        // Arms already held wider stay there. From 11 degrees they go to 15; raising then gives
        // 29, and lowering 23 and 17, so the smaller downward step can settle between two raised
        // positions.
        case Act::HoldArmsOut: _arms = std::max(_arms, kArmsAway); break;
        case Act::RaiseArms: _arms += kArmsUp; break;
        case Act::LowerArms: _arms = std::max(_arms - kArmsDown, 0.0f); break;
        case Act::StandApart: _feet = std::max(_feet, kFeetApart); break;
        case Act::FeetWider: _feet += kFeetStep; break;
        case Act::FeetCloser: _feet = std::max(_feet - kFeetStep, 0.0f); break;
        default: break;
    }
}

SamplePerson::Pose SamplePerson::Goal() const {
    // Relies on the order of the acts: those from StandBack on are done with the phone propped up.
    // A new act must be placed on the right side of that one.
    Pose goal{.arms = _arms, .feet = _feet, .behindMark = _behindMark, .isFar = _act >= Act::StandBack};
    if (_act == Act::LookDown) goal.headNod = kLookingDown;
    if (_act == Act::TurnHead) goal.headTurn = Sweep(kHeadTurn, _actTime);
    if (_act == Act::Nod) goal.headNod = Sweep(kHeadNod, _actTime);
    if (goal.isFar) goal.bodyTurn = kSway * std::sin(2 * kPi * _time / kSwayPeriod);
    // The turn replaces the sway for 360 / 38, about 9.5 seconds. After the full circle the sway
    // takes over again.
    if (_act == Act::TurnRound && _actTime * kBodySpeed < 360) goal.bodyTurn = _actTime * kBodySpeed;
    return goal;
}

bool SamplePerson::Advance(float seconds) {
    // This clock is not reset by a new act, so the sway runs on evenly from one act to the next.
    _time += seconds;
    _actTime += seconds;
    if (_actTime >= _nextAdjustment) {
        Adjust();
        // A repeated act adjusts at about 0.8 s, 3.8 s and so on, counted from the step that made
        // the last adjustment, so a long step causes one adjustment and not several. Other acts
        // adjust once.
        _nextAdjustment = IsRepeated(_act) ? _actTime + kPatience : std::numeric_limits<float>::infinity();
    }
    Pose pose = Goal();
    // The first pose is taken over without easing, as there is nothing to move from. The body's
    // turn is not eased later either.
    if (_shown) {
        pose.behindMark = Approach(_shown->behindMark, pose.behindMark, kWalkingSpeed * seconds);
        // Twice the speed of the sweep, so that the head can catch up with a goal that is itself
        // moving.
        pose.headTurn = Approach(_shown->headTurn, pose.headTurn, 2 * kHeadSpeed * seconds);
        pose.headNod = Approach(_shown->headNod, pose.headNod, 2 * kHeadSpeed * seconds);
        pose.arms = Approach(_shown->arms, pose.arms, kArmSpeed * seconds);
        pose.feet = Approach(_shown->feet, pose.feet, kFeetSpeed * seconds);
        // The distance walked sets the phase of the legs' swing, and starts from 0 again after
        // each arrival.
        _walked = pose.behindMark == _behindMark ? 0 : _walked + std::abs(pose.behindMark - _shown->behindMark);
    }
    // An empty `_shown` equals no pose, so the first one is always shown.
    if (pose == _shown) return false;
    Show(pose);
    _shown = pose;
    return true;
}

void SamplePerson::Show(const Pose& pose) {
    GetTransform().SetLocalEulerAngles({0, pose.bodyTurn, 0});
    GetTransform().SetLocalPosition(-kForward * pose.behindMark);
    // The legs swing with each stride, and come together as the person arrives.
    const float arriving = std::min(std::abs(_behindMark - pose.behindMark) / (kStride / 4), 1.0f);
    // The swing fades over the last quarter of a stride, 0.15 m. With 0.075 m to go, its peak is 7
    // degrees instead of 14.
    const float swing = kLegSwing * arriving * std::sin(2 * kPi * _walked / kStride);
    const Vec3 look(pose.headNod, pose.headTurn, 0);
    // The head hangs from the neck, so the two shares add up: a turn of 34 degrees is 11.9 in the
    // neck and 22.1 in the head.
    Bone("Neck").SetLocalEulerAngles(look * kNeckShare);
    Bone("Head").SetLocalEulerAngles(look * (1 - kNeckShare));
    for (const auto& [side, outwards] : {std::pair<std::string, float>{"Left", -1}, {"Right", 1}}) {
        // The sign mirrors the spread and also the swing, so left and right move in opposite
        // phase. Each arm swings against the leg of its side, half as far.
        HangLimb(side + "Arm", side + "ForeArm", side + "Hand", outwards * Vec2(pose.arms, -swing / 2));
        HangLimb(side + "UpLeg", side + "Leg", side + "Foot", outwards * Vec2(pose.feet, swing));
        // Set after the leg, whose rotation would otherwise tilt the foot, so the feet stay level
        // while the legs swing.
        Bone(side + "Foot").SetRotation(GetTransform().Rotation());
    }

    const Vec3 mark = GetTransform().Parent()->Position();
    // Built from the neck's position and the head's fixed offset, because the head's own position
    // shifts when the neck bends and would make the camera bob with each nod.
    const float headHeight = Bone("Neck").Position().y - mark.y + Bone("Head").LocalPosition().y;
    // Measured from the mark and not from the person, so the camera stays put while the person
    // walks. The far viewpoint grows with the person's height; the near one is a fixed offset from
    // head height.
    camera->SetPosition(mark + (pose.isFar ? farViewpoint * headHeight : kUp * headHeight + nearViewpoint));
}

void SamplePerson::HangLimb(const std::string& upper, const std::string& lower, const std::string& end, Vec2 degrees) {
    const Vec3 first = Bone(lower).LocalPosition(), second = Bone(end).LocalPosition();
    // Turns the lower part three quarters of the way into line with the upper one, so a joint bent
    // by 20 degrees at rest keeps 5.
    const Quat straighten = glm::slerp(Quat(), FromToRotation(second, first), kStraightness);
    const Vec3 hanging = FromEuler({-degrees.y, 0, degrees.x}) * -kUp;
    Bone(lower).SetLocalRotation(straighten);
    // Aims the line from the limb's root to its end, not the upper bone alone, so the remaining
    // bend doesn't change the angle at which the limb hangs. Both rotations are set outright from
    // the bones' offsets, so repeated calls don't add up.
    Bone(upper).SetLocalRotation(FromToRotation(first + straighten * second, hanging));
}

Transform& SamplePerson::Bone(const std::string& name) const {
    // A model that another replaces is hidden at once, but stays below until the end of the frame.
    for (Transform* model : GetTransform().Children()) {
        if (!model->GetObject().IsActiveSelf()) continue;
        if (Transform* bone = model->FindDescendant("mixamorig:" + name)) return *bone;
    }
    throw std::runtime_error("The sample person has no bone " + name);
}

}  // namespace Mirrorling
