#pragma once

#include <map>

#include "core/namespaces.h"
#include "engine/animation/human_rig.h"

namespace Mirrorling {
class SceneObject;
}

namespace Pelkin {
using namespace Mirrorling;

namespace AvatarUtils {

/// From the bone names of the avatar models to those of the humanoid rig.
const std::map<std::string, std::string>& HumanSkeletonNames();

/// These take the hierarchy as it stands, which must be its rest pose. Inactive objects are left out.
HumanDescription CreateHumanDescription(const SceneObject& root);
std::vector<SkeletonBone> CreateSkeleton(const SceneObject& root);
std::vector<HumanBone> CreateHuman(const SceneObject& root);

}  // namespace AvatarUtils
}  // namespace Pelkin
