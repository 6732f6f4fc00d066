#pragma once

#include "engine/animation/human_rig.h"

namespace Mirrorling {

/// How a generated skeleton differs from a plain T-pose.
struct SkeletonShape {
    float size = 1;
    float legLength = 1;  ///< Relative to the rest of the body.
    float armsDown = 0;   ///< Degrees.
    float elbowBend = 0;
    float legsApart = 0;
    bool skewedAxes = false;  ///< Every bone gets axes of its own.
    Quat orientation;         ///< Of the whole figure in the root's space.
};

/// Trunk, limbs and toes under a root named "Armature". The bones carry their human names.
HumanDescription MakeTestSkeleton(const SkeletonShape& shape = {});

}  // namespace Mirrorling
