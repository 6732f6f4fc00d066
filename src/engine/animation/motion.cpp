/*
 * Turns the tracks of a looping clip into poses, root travel and shape weights. Public calls take
 * seconds and convert them to beats, in which everything else here works. SamplePose adds up the
 * tracks of each control, or falls back to a stance at ease, and builds trunk, arms, fingers and
 * foot goals from the sums. Root speeds are summed once, in the constructor, into a path over one
 * pass; RootTravel reads it, and so do the foot goals, to hold a standing foot in place.
 */
#include "engine/animation/motion.h"

#include <algorithm>
#include <cmath>

namespace Mirrorling {
namespace {

using namespace Human;

constexpr float kRootStepsPerSecond = 120;

/// The collar bone follows the arm by this many degrees when the arm points straight down, up or ahead.
constexpr float kShoulderDropWithArm = 11;
constexpr float kShoulderLiftWithArm = 21;
constexpr float kShoulderReachWithArm = 9;

/// The angles of a finger's joints in a fist.
constexpr std::array<float, kFingerJoints> kFistAngles{82, 100, 58};
constexpr std::array<float, kFingerJoints> kThumbFistAngles{20, 30, 45};
/// The thumb folds across the palm, towards this direction.
constexpr Vec3 kThumbFold{0.25f, -0.6f, -0.75f};
/// A loose hand closes a little more from finger to finger.
constexpr std::array<float, kFingers.size()> kCurlCascade{0, -0.25f, 0, 0.22f, 0.42f};
// Degrees about the vertical at a spread of 1. Negative angles fan towards the front, so the index
// finger goes ahead and the little finger back.
constexpr std::array<float, kFingers.size()> kSpreadAngles{-24, -12, -1, 9, 20};

// These stand in only where a control has no track at all; a track replaces them rather than
// adding to them. They are given for the right side.
Vec3 AtEase(MotionControl control) {
    switch (control) {
        case MotionControl::Arm: return {0.19f, -1, 0.07f};
        case MotionControl::Elbow: return {18, 0, 0};
        case MotionControl::ElbowPoint: return {0.4f, 0, -1};
        case MotionControl::Fingers: return {0.24f, 0.15f, 0};
        case MotionControl::FootMove: return {0.025f, 0, 0};
        case MotionControl::FootTurn: return {8, 0, 0};
        default: return {};
    }
}

/// A step's key is the moment of lifting the foot, and its value the time in the air.
float MiddleOfStanceAfter(const Track::Span& step) {
    // A foot lifted at 0 for 0.4 beats and lifted again at 1 stands from 0.4 to 1, so this gives
    // 0.7.
    return (step.from.time + step.from.value.x + step.to.time) / 2;
}

}  // namespace

Motion::Motion(Score score) : _score(std::move(score)) {
    _movesBody = std::ranges::any_of(
        _score.body, [](const auto& sides) { return !sides[kLeftSide].empty() || !sides[kRightSide].empty(); });
    if (!Tracks(MotionControl::RootSpeed).empty() || !Tracks(MotionControl::RootTurn).empty()) TraceRoot();
}

Pose Motion::SamplePose(float time) const {
    const float beat = time / SecondsPerBeat();
    Pose pose;
    PoseTrunk(beat, pose);
    for (const Side side : kSides) {
        PoseArm(side, beat, pose);
        PoseFingers(side, beat, pose);
        pose.feet[side] = PlaceFoot(side, beat);
    }
    return pose;
}

Placement Motion::RootTravel(float from, float to) const {
    return RootBetween(from / SecondsPerBeat(), to / SecondsPerBeat());
}

float Motion::SampleShape(int shape, float time) const {
    return _score.shapes[shape].weight.Sample(time / SecondsPerBeat()).x;
}

const std::vector<Track>& Motion::Tracks(MotionControl control, Side side) const {
    return _score.body[static_cast<int>(control)][side];
}

Vec3 Motion::Sample(MotionControl control, float beat, Side side) const {
    const std::vector<Track>& tracks = Tracks(control, side);
    if (tracks.empty()) return AtEase(control);
    Vec3 sum;
    for (const Track& track : tracks) sum += track.Sample(beat);
    return sum;
}

void Motion::TraceRoot() {
    const int steps = static_cast<int>(std::ceil(Length() * kRootStepsPerSecond));
    const float stride = _score.length / static_cast<float>(steps);
    _rootPath.resize(steps + 1);
    for (int step = 0; step < steps; ++step) {
        const float beat = (static_cast<float>(step) + 0.5f) * stride;
        // Speeds are per beat and are sampled in the middle of each step. Turning the move by half
        // the step's turn makes it follow the chord of the arc instead of its starting tangent.
        const float turn = Sample(MotionControl::RootTurn, beat).x * stride;
        const Vec3 move = AngleAxis(turn / 2, kUp) * Sample(MotionControl::RootSpeed, beat) * stride;
        _rootPath[step + 1] = _rootPath[step].Then({move, turn});
    }
}

Placement Motion::RootWithinPass(float beat) const {
    const int steps = static_cast<int>(_rootPath.size()) - 1;
    const float position = Clamp01(beat / _score.length) * static_cast<float>(steps);
    // At the very end the position equals the number of steps; the limit keeps step + 1 within the
    // path and lets the weight reach 1.
    const int step = std::min(static_cast<int>(position), steps - 1);
    return Blend(_rootPath[step], _rootPath[step + 1], position - static_cast<float>(step));
}

Placement Motion::RootBetween(float fromBeat, float toBeat) const {
    if (!MovesRoot()) return {};
    if (toBeat < fromBeat) return RootBetween(toBeat, fromBeat).Inverse();
    const float fromPass = std::floor(fromBeat / _score.length);
    const float toPass = std::floor(toBeat / _score.length);
    // Back to the start of the first pass, through the whole passes between, then into the last.
    // With a length of 4, going from 3 to 9 undoes 3 beats, adds two passes and then 1 beat.
    // Rounding down makes this hold for negative beats too.
    Placement travel = RootWithinPass(fromBeat - fromPass * _score.length).Inverse();
    for (int pass = 0; pass < static_cast<int>(toPass - fromPass); ++pass) travel = travel.Then(_rootPath.back());
    return travel.Then(RootWithinPass(toBeat - toPass * _score.length));
}

/// A standing foot stays on the spot that the root passes in the middle of that stance.
Placement Motion::GroundOfFoot(Side side, float beat) const {
    if (Tracks(MotionControl::Step, side).empty()) return {};
    const Track& steps = Tracks(MotionControl::Step, side).front();
    const Track::Span step = steps.SpanAt(beat);
    const float swing = glm::smoothstep(step.from.time, step.from.time + step.from.value.x, beat);
    // While the foot stands, swing is 1 and the target moment is fixed, so the spot falls behind
    // as the root moves on. In the air the moment slides from the middle of the last stance to
    // that of the next: from -0.3 to 0.7, it is 0.2 halfway through.
    return RootBetween(beat, Lerp(MiddleOfStanceAfter(steps.Neighbour(step, -1)), MiddleOfStanceAfter(step), swing));
}

void Motion::PoseTrunk(float beat, Pose& pose) const {
    const Quat hips = FromEuler(Sample(MotionControl::HipsTurn, beat));
    const Quat chest = FromEuler(Sample(MotionControl::ChestTurn, beat));
    const Quat head = FromEuler(Sample(MotionControl::HeadTurn, beat));
    pose.hipsOffset = Sample(MotionControl::HipsMove, beat);
    pose.rotations[kHips] = hips;
    // Hips, chest and head are each given relative to the root, so only the difference is spread
    // over the bones between. Hips at 10 degrees and a chest at 40 about one axis leave 10 for
    // each of three bones.
    pose.rotations[kSpine] = pose.rotations[kChest] = pose.rotations[kUpperChest] =
        glm::slerp(Quat(), glm::inverse(hips) * chest, 1.0f / 3);
    pose.rotations[kNeck] = pose.rotations[kHead] = glm::slerp(Quat(), glm::inverse(chest) * head, 0.5f);
}

void Motion::PoseArm(Side side, float beat, Pose& pose) const {
    const float bend = Sample(MotionControl::Elbow, beat, side).x;
    // Half the bend is the angle at the shoulder when both segments are equally long, so the hand
    // then lies in the sampled direction.
    const BentLimb arm =
        BendLimb(Sample(MotionControl::Arm, beat, side), Sample(MotionControl::ElbowPoint, beat, side), bend / 2);
    const Quat upperArm = glm::quat_cast(Mat3(arm.upper, glm::cross(arm.fold, arm.upper), arm.fold));

    const Vec3 shrug = Sample(MotionControl::Shoulder, beat, side);
    // 0 with the arm hanging, 0.5 when level and 1 straight up. A level arm thus lifts the collar
    // bone by 5 degrees.
    const float raised = std::acos(std::clamp(-arm.upper.y, -1.0f, 1.0f)) / kPi;
    const float lift = shrug.x + Lerp(-kShoulderDropWithArm, kShoulderLiftWithArm, glm::smoothstep(0.0f, 1.0f, raised));
    const float reach = shrug.y + kShoulderReachWithArm * arm.upper.z;
    const Quat shoulder = FromEuler({0, -reach, lift});

    const Vec3 wrist = Sample(MotionControl::Wrist, beat, side);
    pose.rotations[Bone(side, kShoulder)] = OnSide(side, shoulder);
    // Taking the shoulder's rotation back out keeps the arm's direction unchanged by a shrug.
    pose.rotations[Bone(side, kUpperArm)] = OnSide(side, glm::inverse(shoulder) * upperArm);
    pose.rotations[Bone(side, kLowerArm)] = OnSide(side, AngleAxis(-bend, kUp));
    pose.rotations[Bone(side, kHand)] = OnSide(side, AngleAxis(wrist.x, kRight) * FromEuler({0, -wrist.z, -wrist.y}));
}

void Motion::PoseFingers(Side side, float beat, Pose& pose) const {
    const Vec3 hand = Sample(MotionControl::Fingers, beat, side);
    const float closed = Clamp01(hand.x);
    const float spread = hand.y;
    const float pointing = Clamp01(hand.z);
    for (const Finger finger : kFingers) {
        // The cascade vanishes at 0 and 1, so an open hand and a fist are even. At 0.5 the little
        // finger curls by 0.605 and the index finger by 0.4375, before pointing straightens it.
        const float curl =
            (closed + kCurlCascade[finger] * closed * (1 - closed)) * (finger == kIndex ? 1 - pointing : 1);
        const Vec3 hinge = finger == kThumb ? glm::cross(kThumbDirection, kThumbFold) : -kForward;
        const auto& angles = finger == kThumb ? kThumbFistAngles : kFistAngles;
        for (int joint = 0; joint < kFingerJoints; ++joint) {
            const Quat fan = joint == 0 ? AngleAxis(kSpreadAngles[finger] * spread, kUp) : Quat();
            pose.rotations[Bone(side, finger, joint)] = OnSide(side, fan * AngleAxis(angles[joint] * curl, hinge));
        }
    }
}

FootGoal Motion::PlaceFoot(Side side, float beat) const {
    // 1 on the right and -1 on the left, so positive headings turn either foot or knee outwards.
    // Roll needs no sign, since mirroring leaves turns about x as they are.
    const float outwards = OnSide(side, kRight).x;
    return {.ground = GroundOfFoot(side, beat),
            .offset = OnSide(side, Sample(MotionControl::FootMove, beat, side)),
            .heading = Sample(MotionControl::FootTurn, beat, side).x * outwards,
            .roll = Sample(MotionControl::FootRoll, beat, side).x,
            .kneeHeading = Sample(MotionControl::Knee, beat, side).x * outwards};
}

}  // namespace Mirrorling
