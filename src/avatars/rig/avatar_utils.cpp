/*
 * Describes an avatar's object hierarchy in the form that the humanoid rig needs. CreateSkeleton
 * records the pose of the active hierarchy, while CreateHuman picks out the objects whose names
 * are in the bone table and pairs them with the rig's names. CreateHumanDescription joins both
 * lists with fixed tuning values.
 */
#include "avatars/rig/avatar_utils.h"

#include "engine/scene/scene_object.h"

namespace Pelkin::AvatarUtils {
namespace {

using namespace Human;

// These tables are indexed by the rig's bone numbers, so their order must match its enumerations.
constexpr std::array<const char*, kTrunkBoneCount> kTrunkNames{"Hips", "Spine", "Spine1", "Spine2", "Neck", "Head"};
constexpr std::array<const char*, kLimbBoneCount> kLimbNames{"Shoulder", "Arm", "ForeArm", "Hand",
                                                             "UpLeg",    "Leg", "Foot",    "ToeBase"};
constexpr std::array<const char*, kFingers.size()> kFingerNames{"Thumb", "Index", "Middle", "Ring", "Pinky"};

// Model names are put together from side, part and joint, with joints counted from 1: the left
// index finger's joint 0 becomes "mixamorig:LeftHandIndex1".
std::map<std::string, std::string> BuildNames() {
    std::map<std::string, std::string> names;
    const auto add = [&names](const std::string& name, int bone) { names["mixamorig:" + name] = NameOf(bone); };
    for (int bone = 0; bone < kTrunkBoneCount; ++bone) add(kTrunkNames[bone], bone);
    for (const Side side : kSides) {
        const std::string sideName = side == kLeftSide ? "Left" : "Right";
        for (int bone = 0; bone < kLimbBoneCount; ++bone) add(sideName + kLimbNames[bone], Bone(side, LimbBone(bone)));
        for (const Finger finger : kFingers) {
            for (int joint = 0; joint < kFingerJoints; ++joint) {
                add(sideName + "Hand" + kFingerNames[finger] + std::to_string(joint + 1), Bone(side, finger, joint));
            }
        }
    }
    return names;
}

// Writes a parent before its children, which refer to it by its index in the list. The root is
// entry 0 with parent -1, and its first active child is entry 1 with parent 0. An inactive child
// is left out together with everything below it.
void AppendBones(const Transform& transform, int parent, std::vector<SkeletonBone>& skeleton) {
    const int entry = static_cast<int>(skeleton.size());
    skeleton.push_back(
        {transform.Name(), parent, transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()});
    for (const Transform* child : transform.Children()) {
        if (child->GetObject().IsActiveSelf()) AppendBones(*child, entry, skeleton);
    }
}

}  // namespace

const std::map<std::string, std::string>& HumanSkeletonNames() {
    static const std::map<std::string, std::string> names = BuildNames();
    return names;
}

HumanDescription CreateHumanDescription(const SceneObject& root) {
    return {.skeleton = CreateSkeleton(root),
            .human = CreateHuman(root),
            .feetSpacing = 0,
            .lowerArmTwist = 0.5f,
            .legStretch = 0.05f};
}

std::vector<SkeletonBone> CreateSkeleton(const SceneObject& root) {
    std::vector<SkeletonBone> skeleton;
    AppendBones(root.GetTransform(), -1, skeleton);
    return skeleton;
}

std::vector<HumanBone> CreateHuman(const SceneObject& root) {
    std::vector<HumanBone> human;
    for (const SceneObject* object : root.Subtree(Search::Active)) {
        const auto mapped = HumanSkeletonNames().find(object->Name());
        // Objects with other names, such as meshes, are passed over here but remain in the
        // skeleton.
        if (mapped != HumanSkeletonNames().end()) human.push_back({mapped->first, mapped->second});
    }
    return human;
}

}  // namespace Pelkin::AvatarUtils
