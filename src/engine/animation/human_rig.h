#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/animation/human_pose.h"

namespace Mirrorling {

/// One object of a model's hierarchy at rest, relative to its parent.
struct SkeletonBone {
    std::string name;
    int parent = -1;  ///< An earlier entry of the skeleton; -1 for the root.
    Vec3 position;
    Quat rotation;
    Vec3 scale{1};
};

/// Says which bone of the skeleton plays which part of a human.
struct HumanBone {
    std::string boneName;
    std::string humanName;  ///< As given by Human::NameOf.
};

struct HumanDescription {
    std::vector<SkeletonBone> skeleton;  ///< The root first; its own position, rotation and scale are not used.
    std::vector<HumanBone> human;
    float feetSpacing = 0;       ///< Metres added between the feet.
    float lowerArmTwist = 0.5f;  ///< The share of a hand's twist that the forearm takes.
    float legStretch = 0;        ///< The share by which a shin may lengthen to reach its foot.
};

/// Fits body-independent poses to one skeleton, whatever its proportions, rest pose and bone axes.
/// The posed figure stands upright in the root's space and faces z.
class HumanRig {
public:
    /// Throws std::runtime_error when the hips, the head or a long bone, hand or foot of a limb is missing.
    explicit HumanRig(HumanDescription description);

    const std::vector<SkeletonBone>& Skeleton() const { return _description.skeleton; }
    /// The skeleton entry that plays a human bone, or -1.
    int EntryOf(int bone) const { return _entries[bone]; }
    /// Units of the root's space for each metre of a pose.
    float Scale() const { return _scale; }

    struct LocalPose {
        Vec3 position;
        Quat rotation;
    };
    /// One entry for each of the skeleton, relative to its parent.
    std::vector<LocalPose> Retarget(const Human::Pose& pose) const;
    /// Where a retargeted pose puts each entry in the root's space.
    std::vector<Mat4> ToRootSpace(const std::vector<LocalPose>& pose) const;

private:
    /// For each human bone, in the root's space.
    using Rotations = std::array<Quat, Human::kBoneCount>;
    using Positions = std::array<Vec3, Human::kBoneCount>;

    struct Leg {
        Vec3 hipJoint;  ///< From the hips.
        float thigh = 0, shin = 0;
        Vec3 ball;         ///< The ball of the foot when standing straight.
        Vec3 ballToAnkle;  ///< With the foot flat and pointing ahead.
    };
    struct PlacedFoot {
        Vec3 ankle;
        Quat foot, toes;
        Vec3 kneeDirection;
    };

    void MapBones();
    void StraightenArm(Human::Side side, const Positions& rest, Rotations& turns) const;
    void StraightenLeg(Human::Side side, const Positions& rest, Rotations& turns);

    PlacedFoot PlaceFoot(Human::Side side, const Human::FootGoal& goal, Quat hips) const;
    /// Gives the share by which the shin must lengthen.
    float SolveLeg(Human::Side side, Vec3 hipJoint, const PlacedFoot& foot, Rotations& turns) const;
    void ShareWristTwist(Human::Side side, const Human::Pose& pose, Rotations& turns) const;
    std::vector<LocalPose> ToLocal(const Rotations& turns, Vec3 hips) const;

    HumanDescription _description;
    std::array<int, Human::kBoneCount> _entries{};
    std::vector<int> _bones;  ///< The human bone of each entry, or -1.
    Rotations _tPose;
    std::array<Leg, 2> _legs;
    Vec3 _standingHips;
    Mat4 _rootToHipsParent;
    float _scale = 1;
};

}  // namespace Mirrorling
