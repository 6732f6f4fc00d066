/*
 * Builds a skeleton bone by bone from offsets given in the figure's upright pose, and turns each
 * into its parent's axes. Joints therefore stand in the same places whether or not the axes are
 * skewed.
 */
#include "support/test_skeleton.h"

namespace Mirrorling {

HumanDescription MakeTestSkeleton(const SkeletonShape& shape) {
    using namespace Human;
    HumanDescription description{.skeleton = {{.name = "Armature"}}};
    // Each bone's axes in the root's space, at the same index as in `skeleton`; 0 is the armature.
    // A parent must be added before its children, which read its entry.
    std::vector<Quat> axes{Quat()};
    const auto add = [&](int bone, int parent, Vec3 offset) {
        axes.push_back(shape.skewedAxes ? FromEuler(Vec3(37, 71, 113) * static_cast<float>(bone + 1)) : Quat());
        const Quat toParent = glm::inverse(axes[parent]);
        description.skeleton.push_back(
            {NameOf(bone), parent, toParent * (shape.orientation * offset * shape.size), toParent * axes.back()});
        description.human.push_back({NameOf(bone), NameOf(bone)});
        return static_cast<int>(axes.size()) - 1;
    };

    const Vec3 halfLeg = AngleAxis(shape.legsApart, kForward) * (-kUp * (kReferenceLegLength / 2 * shape.legLength));
    const Quat arm = AngleAxis(-shape.armsDown, kForward);
    // The hips rise with the legs' height, so the feet stay level: 0.13 - 0.05 leaves the ankles
    // at 0.08 at size 1, however long or spread the legs are.
    const int hips = add(kHips, 0, {0, 0.13f - 2 * halfLeg.y, 0});
    const int chest = add(kChest, add(kSpine, hips, {0, 0.1f, 0}), {0, 0.2f, 0});
    add(kHead, chest, {0, 0.3f, 0});
    for (const Side side : kSides) {
        int parent = add(Bone(side, kUpperArm), chest, OnSide(side, Vec3(0.18f, 0.15f, 0)));
        parent = add(Bone(side, kLowerArm), parent, OnSide(side, arm * kRight * 0.27f));
        // The elbow bends first, in the straight arm's frame, and the result is lowered with the
        // arm.
        add(Bone(side, kHand), parent, OnSide(side, arm * AngleAxis(-shape.elbowBend, kUp) * kRight * 0.25f));
        parent = add(Bone(side, kUpperLeg), hips, OnSide(side, Vec3(0.1f, -0.05f, 0)));
        parent = add(Bone(side, kLowerLeg), parent, OnSide(side, halfLeg));
        parent = add(Bone(side, kFoot), parent, OnSide(side, halfLeg));
        add(Bone(side, kToes), parent, {0, -0.06f, 0.13f});
    }
    return description;
}

}  // namespace Mirrorling
