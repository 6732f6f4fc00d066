/*
 * Defines the numbering of the human bones, with their parents and names, and the arithmetic for
 * blending poses and bending limbs. Bones are numbered trunk first, then the left side, then the
 * right; within a side the limb bones come before the fingers. `ParentOf` and `NameOf` both decode
 * a number by this layout, so a change to the order must reach both and the name tables.
 */
#include "engine/animation/human_pose.h"

#include <cmath>

namespace Mirrorling::Human {
namespace {

constexpr std::array kTrunkNames{"Hips", "Spine", "Chest", "UpperChest", "Neck", "Head"};
constexpr std::array kLimbNames{"Shoulder", "UpperArm", "LowerArm", "Hand", "UpperLeg", "LowerLeg", "Foot", "Toes"};
constexpr std::array kFingerNames{"Thumb", "Index", "Middle", "Ring", "Little"};
constexpr std::array kJointNames{"Proximal", "Intermediate", "Distal"};
constexpr float kShortest = 1e-5f;

// Meaningful for limb and finger bones only; callers deal with the trunk first.
Side SideOf(int bone) {
    return bone < Bone(kRightSide, kShoulder) ? kLeftSide : kRightSide;
}

FootGoal BlendFoot(const FootGoal& from, const FootGoal& to, float weight) {
    return {.ground = Blend(from.ground, to.ground, weight),
            .offset = Lerp(from.offset, to.offset, weight),
            .heading = Lerp(from.heading, to.heading, weight),
            .roll = Lerp(from.roll, to.roll, weight),
            .kneeHeading = Lerp(from.kneeHeading, to.kneeHeading, weight)};
}

}  // namespace

int ParentOf(int bone) {
    // The trunk is one chain, and the hips get -1, for no parent.
    if (bone < kTrunkBoneCount) return bone - 1;
    const Side side = SideOf(bone);
    const int limbBone = bone - Bone(side, kShoulder);
    if (limbBone == kShoulder) return kUpperChest;
    if (limbBone == kUpperLeg) return kHips;
    // The first joint of each finger hangs on the hand; the other joints follow the bone before
    // them.
    if (limbBone >= kLimbBoneCount && (limbBone - kLimbBoneCount) % kFingerJoints == 0) return Bone(side, kHand);
    return bone - 1;
}

std::string NameOf(int bone) {
    if (bone < kTrunkBoneCount) return kTrunkNames[bone];
    const std::string side = SideOf(bone) == kLeftSide ? "Left" : "Right";
    const int limbBone = bone - Bone(SideOf(bone), kShoulder);
    if (limbBone < kLimbBoneCount) return side + kLimbNames[limbBone];
    // With 8 limb bones and 3 joints to a finger, limb bone 12 is finger bone 4: finger 1, joint
    // 1, "Index Intermediate".
    const int fingerBone = limbBone - kLimbBoneCount;
    return side + " " + kFingerNames[fingerBone / kFingerJoints] + " " + kJointNames[fingerBone % kFingerJoints];
}

std::optional<int> FindBone(std::string_view name) {
    for (int bone = 0; bone < kBoneCount; ++bone) {
        if (NameOf(bone) == name) return bone;
    }
    return std::nullopt;
}

// `next` is relative to this placement, so its move is turned by this heading before it is added.
Placement Placement::Then(const Placement& next) const {
    return {position + Rotation() * next.position, heading + next.heading};
}

// The negated move is also turned back, because `Then` will turn it by this heading again.
Placement Placement::Inverse() const {
    return {AngleAxis(-heading, kUp) * -position, -heading};
}

Placement Blend(const Placement& from, const Placement& to, float weight) {
    // The heading blends as a plain number, so full turns count: halfway from 0 to 720 is 360.
    return {Lerp(from.position, to.position, weight), Lerp(from.heading, to.heading, weight)};
}

Pose Blend(const Pose& from, const Pose& to, float weight) {
    Pose pose;
    pose.hipsOffset = Lerp(from.hipsOffset, to.hipsOffset, weight);
    for (int bone = 0; bone < kBoneCount; ++bone) {
        pose.rotations[bone] = glm::slerp(from.rotations[bone], to.rotations[bone], weight);
    }
    for (const Side side : kSides) pose.feet[side] = BlendFoot(from.feet[side], to.feet[side], weight);
    return pose;
}

BentLimb BendLimb(Vec3 direction, Vec3 pole, float rootAngle) {
    // A direction too short to aim along is replaced by straight down.
    const Quat frame = LookRotation(glm::length(direction) > kShortest ? direction : -kUp, pole);
    const Vec3 along = frame * kForward;
    const Vec3 across = frame * kUp;
    const float sine = std::sin(glm::radians(rootAngle));
    const float cosine = std::cos(glm::radians(rootAngle));
    // Both are unit vectors at right angles to each other. At an angle of 0 `upper` runs along the
    // direction; at 90 it points across, and `fold` runs along.
    return {.upper = along * cosine + across * sine, .fold = along * sine - across * cosine};
}

}  // namespace Mirrorling::Human
