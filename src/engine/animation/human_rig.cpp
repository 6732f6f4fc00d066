/*
 * Fits a pose that belongs to no body onto one skeleton. The constructor maps human bones to
 * skeleton entries, stands the rest pose upright and finds the turns that bring it into a T-pose,
 * along with the leg measures and the scale. Retarget then gathers the pose's rotations in the
 * root's space, sinks the hips towards the reach of both feet, solves the legs and only then
 * converts to local poses. Rotations are held per human bone until ToLocal brings in the
 * skeleton's own hierarchy.
 */
#include "engine/animation/human_rig.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>
#include <stdexcept>

namespace Mirrorling {
namespace {

using namespace Human;

/// A standing leg never quite locks; the last thousandths would snap the knee.
constexpr float kStraightLeg = 0.9975f;
/// The hips start to sink this far before a leg is straight, which rounds the change.
constexpr float kSinkEasing = 0.003f;  // metres
constexpr float kDeepestSink = 0.15f;  // metres
constexpr float kAnkleToHeel = 0.05f;  // metres
/// The toes lie flat on the floor under a raised heel, and straighten as the foot rises to this height.
constexpr float kToesLeaveFloor = 0.07f;  // metres
/// Below this sine, the bend of an elbow at rest is too slight to show its hinge.
constexpr float kClearBend = 0.25f;
// Also the least distance from hip to ankle that SolveLeg works with, which keeps its triangle
// from dividing by zero.
constexpr float kShortestBone = 1e-6f;

Vec3 NearestAxis(Vec3 direction) {
    const Vec3 size = glm::abs(direction);
    const int axis = size.y >= size.x && size.y >= size.z ? 1 : (size.x >= size.z ? 0 : 2);
    Vec3 nearest;
    nearest[axis] = direction[axis] < 0 ? -1 : 1;
    return nearest;
}

/// The rotation that turns `from` onto `to`, and `fromSide` as near to `toSide` as that allows.
Quat Align(Vec3 from, Vec3 fromSide, Vec3 to, Vec3 toSide) {
    return LookRotation(to, toSide) * glm::inverse(LookRotation(from, fromSide));
}

/// max(value, 0), with the corner rounded off over `width` on either side.
float SoftPositive(float value, float width) {
    // The parabola meets both straight parts without a kink: it gives 0 at -width, width / 4 at 0
    // and width at +width.
    if (value >= width) return value;
    return value <= -width ? 0 : (value + width) * (value + width) / (4 * width);
}

/// The angle between sides `a` and `b` of a triangle.
float TriangleAngle(float a, float b, float opposite) {
    // By the law of cosines, so sides of 3 and 4 with 5 opposite give 90. The clamp turns lengths
    // that cannot close a triangle into 0 or 180, which lays a leg out straight when its foot is
    // too far away.
    return glm::degrees(std::acos(std::clamp((a * a + b * b - opposite * opposite) / (2 * a * b), -1.0f, 1.0f)));
}

}  // namespace

HumanRig::HumanRig(HumanDescription description) : _description(std::move(description)) {
    MapBones();
    const std::vector<SkeletonBone>& skeleton = Skeleton();
    std::vector<LocalPose> restPose;
    std::vector<Quat> restRotations;
    for (const SkeletonBone& bone : skeleton) {
        restPose.push_back({bone.position, bone.rotation});
        restRotations.push_back(bone.parent < 0 ? Quat() : restRotations[bone.parent] * bone.rotation);
    }
    const std::vector<Mat4> matrices = ToRootSpace(restPose);
    // The hips are never mapped to the root, so they have a parent. This relies on the objects
    // above the hips staying at rest.
    _rootToHipsParent = glm::inverse(matrices[skeleton[_entries[kHips]].parent]);

    Positions rest;
    for (int bone = 0; bone < kBoneCount; ++bone) {
        if (_entries[bone] >= 0) rest[bone] = matrices[_entries[bone]][3];
    }
    const Vec3 across = rest[Bone(kRightSide, kUpperLeg)] - rest[Bone(kLeftSide, kUpperLeg)];
    // Snapping the line from hips to head to an axis stands a lying model up but keeps the slight
    // lean of its spine. The line across the hip joints then settles which way it faces.
    const Quat upright = Align(NearestAxis(rest[kHead] - rest[kHips]), across, kUp, kRight);
    for (Vec3& position : rest) position = upright * position;

    // The trunk and the shoulders keep their rest: the curve of a spine belongs to the body.
    Rotations turns;
    for (const Side side : kSides) {
        StraightenArm(side, rest, turns);
        StraightenLeg(side, rest, turns);
    }
    for (int bone = 0; bone < kBoneCount; ++bone) {
        // Read from the right: the bone's own rest, then standing up, then straightening. ToLocal
        // puts a pose's turn in front of this, so poses need not know the model's bone axes.
        if (_entries[bone] >= 0) _tPose[bone] = turns[bone] * upright * restRotations[_entries[bone]];
    }

    // The right leg stands for both. An ankle at 0.1, a thigh of 0.45, a shin of 0.4 and a hip
    // joint 0.05 below the hips put the hips at 1.0, with a scale of 1.
    const Leg& leg = _legs[kRightSide];
    const float ankleHeight = leg.ball.y + leg.ballToAnkle.y;
    _standingHips = {rest[kHips].x, ankleHeight + leg.thigh + leg.shin - leg.hipJoint.y, rest[kHips].z};
    _scale = (leg.thigh + leg.shin) / kReferenceLegLength;
}

void HumanRig::MapBones() {
    const std::vector<SkeletonBone>& skeleton = Skeleton();
    for (int entry = 0; entry < std::ssize(skeleton); ++entry) {
        const int parent = skeleton[entry].parent;
        // Only the first entry may be a root and each parent must come earlier, because the
        // forward passes over the skeleton read the parent's result.
        if (parent >= entry || (parent < 0) != (entry == 0)) throw std::runtime_error("The skeleton is out of order");
    }
    _entries.fill(-1);
    _bones.assign(skeleton.size(), -1);
    for (const HumanBone& human : _description.human) {
        const std::optional<int> bone = FindBone(human.humanName);
        const auto entry = std::ranges::find(skeleton, human.boneName, &SkeletonBone::name);
        // Unknown names are passed over, and the first claim on a human bone wins. The root cannot
        // play a bone, since the hips are placed relative to a parent.
        if (!bone || entry == skeleton.end() || entry == skeleton.begin() || _entries[*bone] >= 0) continue;
        _entries[*bone] = static_cast<int>(entry - skeleton.begin());
        _bones[_entries[*bone]] = *bone;
    }

    const auto require = [this](int bone) {
        if (_entries[bone] < 0) throw std::runtime_error("The skeleton has no " + NameOf(bone));
    };
    require(kHips);
    require(kHead);
    for (const Side side : kSides) {
        for (const LimbBone bone : {kUpperArm, kLowerArm, kHand, kUpperLeg, kLowerLeg, kFoot})
            require(Bone(side, bone));
    }
}

void HumanRig::StraightenArm(Side side, const Positions& rest, Rotations& turns) const {
    const int upper = Bone(side, kUpperArm), lower = Bone(side, kLowerArm), hand = Bone(side, kHand);
    const Vec3 outwards = OnSide(side, kRight);
    const Vec3 upperArm = rest[lower] - rest[upper];
    const Vec3 forearm = rest[hand] - rest[lower];
    const bool bent =
        glm::length(glm::cross(upperArm, forearm)) > kClearBend * glm::length(upperArm) * glm::length(forearm);
    // A clear bend shows where the elbow folds, and that side is turned to the front. A nearly
    // straight arm gives no reliable fold, so it takes the shortest turn outwards instead.
    turns[upper] = bent ? Align(upperArm, forearm, outwards, kForward) : FromToRotation(upperArm, outwards);
    turns[lower] = FromToRotation(turns[upper] * forearm, outwards) * turns[upper];

    const int index = Bone(side, kIndex, 0), middle = Bone(side, kMiddle, 0), little = Bone(side, kLittle, 0);
    const bool hasPalm = _entries[index] >= 0 && _entries[middle] >= 0 && _entries[little] >= 0;
    turns[hand] =
        hasPalm ? Align(rest[middle] - rest[hand], rest[index] - rest[little], outwards, kForward) : turns[lower];

    for (const Finger finger : kFingers) {
        const Vec3 straight = finger == kThumb ? OnSide(side, kThumbDirection) : outwards;
        for (int joint = 0; joint < kFingerJoints; ++joint) {
            const int bone = Bone(side, finger, joint);
            // The last joint has no next bone to aim at, so it keeps its parent's turn, as does a
            // joint with a gap in its chain.
            turns[bone] = turns[ParentOf(bone)];
            if (joint + 1 == kFingerJoints || _entries[bone] < 0 || _entries[bone + 1] < 0) continue;
            turns[bone] = FromToRotation(turns[bone] * (rest[bone + 1] - rest[bone]), straight) * turns[bone];
        }
    }
}

void HumanRig::StraightenLeg(Side side, const Positions& rest, Rotations& turns) {
    const int upper = Bone(side, kUpperLeg), lower = Bone(side, kLowerLeg);
    const int foot = Bone(side, kFoot), toes = Bone(side, kToes);
    const Vec3 thigh = rest[lower] - rest[upper];
    const Vec3 shin = rest[foot] - rest[lower];
    // Written as a negation so that a length that is not a number throws as well.
    if (!(glm::length(thigh) > kShortestBone && glm::length(shin) > kShortestBone)) {
        throw std::runtime_error("The skeleton has a leg without length");
    }
    turns[upper] = FromToRotation(thigh, -kUp);
    turns[lower] = FromToRotation(shin, -kUp);

    // A foot at rest is taken to be flat on the floor, so it is only turned to point ahead.
    const Vec3 ankleToBall = _entries[toes] >= 0 ? rest[toes] - rest[foot] : Vec3();
    turns[foot] = turns[toes] = glm::inverse(LookRotation({ankleToBall.x, 0, ankleToBall.z}));

    Leg& leg = _legs[side];
    leg.hipJoint = rest[upper] - rest[kHips];
    leg.thigh = glm::length(thigh);
    leg.shin = glm::length(shin);
    leg.ballToAnkle = turns[foot] * -ankleToBall;
    // The ankle stands straight below the hip joint as seen from the front, so a wide or narrow
    // rest stance does not carry over into poses. Its height and depth stay as they were.
    leg.ball = Vec3(rest[upper].x, rest[foot].y, rest[foot].z) - leg.ballToAnkle;
}

std::vector<HumanRig::LocalPose> HumanRig::Retarget(const Pose& pose) const {
    Rotations turns;
    turns[kHips] = pose.rotations[kHips];
    // This runs through bones that the skeleton lacks too, so their rotation still reaches their
    // children. The values for the legs are replaced by SolveLeg.
    for (int bone = kHips + 1; bone < kBoneCount; ++bone) turns[bone] = turns[ParentOf(bone)] * pose.rotations[bone];

    // The hips sink as far as it takes for both feet to be within reach.
    Vec3 hips = _standingHips + pose.hipsOffset * _scale;
    std::array<PlacedFoot, 2> feet;
    float sink = 0;
    for (const Side side : kSides) {
        const Leg& leg = _legs[side];
        feet[side] = PlaceFoot(side, pose.feet[side], turns[kHips]);
        const Vec3 span = hips + turns[kHips] * leg.hipJoint - feet[side].ankle;
        const float reach = (leg.thigh + leg.shin) * kStraightLeg;
        // How far above the ankle the hip joint may be. A reach of 0.85 with the foot 0.4 away
        // along the floor leaves 0.75.
        const float highest = std::sqrt(std::max(reach * reach - span.x * span.x - span.z * span.z, 0.0f));
        // Each foot adds only what the one before it left over: needs of 0.05 and 0.08 sink the
        // hips by 0.08, not 0.13.
        sink += SoftPositive(span.y - highest - sink, kSinkEasing * _scale);
    }
    hips.y -= std::min(sink, kDeepestSink * _scale);

    std::array<float, 2> stretch{};
    for (const Side side : kSides) {
        stretch[side] = SolveLeg(side, hips + turns[kHips] * _legs[side].hipJoint, feet[side], turns);
        ShareWristTwist(side, pose, turns);
    }
    std::vector<LocalPose> locals = ToLocal(turns, hips);
    for (const Side side : kSides) locals[_entries[Bone(side, kFoot)]].position *= 1 + stretch[side];
    return locals;
}

HumanRig::PlacedFoot HumanRig::PlaceFoot(Side side, const FootGoal& goal, Quat hips) const {
    const Leg& leg = _legs[side];
    const Vec3 offset = (goal.offset + OnSide(side, kRight * (_description.feetSpacing / 2))) * _scale;
    const Vec3 ball = goal.ground.position * _scale + goal.ground.Rotation() * (leg.ball + offset);
    const Quat heading = AngleAxis(goal.ground.heading + goal.heading, kUp);
    const Quat roll = AngleAxis(goal.roll, kRight);
    const Vec3 heel(0, 0, leg.ballToAnkle.z - kAnkleToHeel * _scale);
    // Raising the heel turns the foot about its ball, the origin here, and raising the toes turns
    // it about the heel, so the point that bears the weight stays put.
    const Vec3 pivot = goal.roll >= 0 ? Vec3() : heel;
    // At a roll of 30 degrees and an offset 0.035 up, the toes take half the roll, 15 degrees.
    // Under a negative roll they take all of it and stay in line with the foot.
    const float toesOnFloor = goal.roll >= 0 ? 1 - Clamp01(goal.offset.y / kToesLeaveFloor) : 0;
    return {.ankle = ball + heading * (pivot + roll * (leg.ballToAnkle - pivot)),
            .foot = heading * roll,
            .toes = heading * AngleAxis(goal.roll * (1 - toesOnFloor), kRight),
            .kneeDirection = AngleAxis(goal.kneeHeading, kUp) * Lerp(heading * kForward, hips * kForward, 0.25f)};
}

float HumanRig::SolveLeg(Side side, Vec3 hipJoint, const PlacedFoot& foot, Rotations& turns) const {
    const Leg& leg = _legs[side];
    const Vec3 span = foot.ankle - hipJoint;
    const float distance = std::max(glm::length(span), kShortestBone);
    const BentLimb limb = BendLimb(span, foot.kneeDirection, TriangleAngle(leg.thigh, distance, leg.shin));
    const Quat thigh = LookRotation(-limb.fold, -limb.upper);
    turns[Bone(side, kUpperLeg)] = thigh;
    // A straight knee measures 180 and gives no turn here; a positive turn folds the shin
    // backwards.
    turns[Bone(side, kLowerLeg)] = thigh * AngleAxis(180 - TriangleAngle(leg.thigh, leg.shin, distance), kRight);
    turns[Bone(side, kFoot)] = foot.foot;
    turns[Bone(side, kToes)] = foot.toes;
    // Only the shin lengthens: a distance of 0.9 with a thigh of 0.45 and a shin of 0.4 asks for
    // 0.125. With a legStretch of 0 the foot stops short of its goal.
    return std::min(std::max((distance - leg.thigh) / leg.shin - 1, 0.0f), _description.legStretch);
}

void HumanRig::ShareWristTwist(Side side, const Pose& pose, Rotations& turns) const {
    const Quat hand = pose.rotations[Bone(side, kHand)];
    // The doubled angle can pass half a turn, so 210 degrees becomes -150 before it is shared.
    const float twist = std::remainder(glm::degrees(2 * std::atan2(hand.x, hand.w)), 360.0f);
    // The arm lies along x in the T-pose, so this turns the forearm about its own length. The
    // hand's turn in the root's space is already set, so ToLocal takes the share back out of the
    // hand.
    turns[Bone(side, kLowerArm)] *= AngleAxis(twist * _description.lowerArmTwist, kRight);
}

std::vector<HumanRig::LocalPose> HumanRig::ToLocal(const Rotations& turns, Vec3 hips) const {
    const std::vector<SkeletonBone>& skeleton = Skeleton();
    std::vector<LocalPose> locals(skeleton.size());
    std::vector<Quat> inRoot(skeleton.size());
    for (size_t entry = 1; entry < skeleton.size(); ++entry) {
        const SkeletonBone& rest = skeleton[entry];
        const int bone = _bones[entry];
        // An entry that plays no bone keeps its rest relative to its parent, so extra objects may
        // sit between two human bones.
        inRoot[entry] = bone >= 0 ? turns[bone] * _tPose[bone] : inRoot[rest.parent] * rest.rotation;
        locals[entry] = {rest.position, glm::normalize(glm::inverse(inRoot[rest.parent]) * inRoot[entry])};
    }
    locals[_entries[kHips]].position = _rootToHipsParent * Vec4(hips, 1);
    return locals;
}

std::vector<Mat4> HumanRig::ToRootSpace(const std::vector<LocalPose>& pose) const {
    const std::vector<SkeletonBone>& skeleton = Skeleton();
    std::vector<Mat4> matrices(skeleton.size(), Mat4(1));
    // The pose's first entry is not read, which keeps the results relative to the root. Scales
    // come from the rest.
    for (size_t entry = 1; entry < skeleton.size(); ++entry) {
        const Mat4 local = ComposeMatrix(pose[entry].position, pose[entry].rotation, skeleton[entry].scale);
        matrices[entry] = matrices[skeleton[entry].parent] * local;
    }
    return matrices;
}

}  // namespace Mirrorling
