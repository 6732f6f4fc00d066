#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/maths.h"

namespace Mirrorling::Human {

enum Side { kLeftSide, kRightSide };
inline constexpr std::array kSides{kLeftSide, kRightSide};

enum TrunkBone { kHips, kSpine, kChest, kUpperChest, kNeck, kHead, kTrunkBoneCount };
enum LimbBone { kShoulder, kUpperArm, kLowerArm, kHand, kUpperLeg, kLowerLeg, kFoot, kToes, kLimbBoneCount };
enum Finger { kThumb, kIndex, kMiddle, kRing, kLittle };
inline constexpr std::array kFingers{kThumb, kIndex, kMiddle, kRing, kLittle};

inline constexpr int kFingerJoints = 3;
inline constexpr int kBonesPerSide = kLimbBoneCount + static_cast<int>(kFingers.size()) * kFingerJoints;
/// Bones are numbered so that a parent comes before its children.
inline constexpr int kBoneCount = kTrunkBoneCount + 2 * kBonesPerSide;

constexpr int Bone(Side side, LimbBone bone) {
    return kTrunkBoneCount + side * kBonesPerSide + bone;
}
constexpr int Bone(Side side, Finger finger, int joint) {
    return Bone(side, kLimbBoneCount) + finger * kFingerJoints + joint;
}

/// -1 for the hips.
int ParentOf(int bone);
/// "Hips", "LeftUpperArm", "Right Thumb Proximal" and so on.
std::string NameOf(int bone);
std::optional<int> FindBone(std::string_view name);

/// Limbs are worked out for the right side, where x points outwards; these carry the result over to `side`.
inline Vec3 OnSide(Side side, Vec3 v) {
    return side == kRightSide ? v : Vec3(-v.x, v.y, v.z);
}
inline Quat OnSide(Side side, Quat q) {
    return side == kRightSide ? q : Quat(q.w, q.x, -q.y, -q.z);
}

/// Distances in a pose are metres on a body whose legs have this length from hip joint to ankle.
inline constexpr float kReferenceLegLength = 0.85f;
/// Where the right thumb points in the T-pose.
inline constexpr Vec3 kThumbDirection{0.85f, -0.25f, 0.46f};

/// A place and heading on the floor.
struct Placement {
    Vec3 position;
    float heading = 0;

    Quat Rotation() const { return AngleAxis(heading, kUp); }
    /// `next` is given in this placement's own frame.
    Placement Then(const Placement& next) const;
    Placement Inverse() const;
};

/// Where a foot should be. Legs are solved for each body, so that feet stay planted whatever its proportions.
struct FootGoal {
    Placement ground;   ///< The spot that the foot belongs to, as seen from the root. It trails a walking root.
    Vec3 offset;        ///< From standing straight below the hip joint on that spot.
    float heading = 0;  ///< About the ball of the foot.
    float roll = 0;     ///< Positive lifts the heel, negative the toes.
    float kneeHeading = 0;
};

/// A pose that belongs to no body in particular.
struct Pose {
    Vec3 hipsOffset;  ///< From standing upright.
    /// Each relative to its parent. All are the identity in the T-pose (facing z, palms down), where every bone's
    /// axes are the body's. The entries of the legs are unused.
    std::array<Quat, kBoneCount> rotations;
    std::array<FootGoal, 2> feet;
};

Placement Blend(const Placement& from, const Placement& to, float weight);
Pose Blend(const Pose& from, const Pose& to, float weight);

/// A limb of two segments, bent in the plane of `direction` (from its root to its end) and `pole` (the way its
/// middle joint points).
struct BentLimb {
    Vec3 upper;  ///< The direction of the first segment.
    Vec3 fold;   ///< At a right angle to `upper`, on the side to which the second segment folds.
};
BentLimb BendLimb(Vec3 direction, Vec3 pole, float rootAngle);

}  // namespace Mirrorling::Human
