#pragma once

#include "engine/scene/scene_object.h"

namespace Mirrorling {

/// The object that holds the bones and meshes of an avatar's model; null until the model is loaded.
inline Transform* FindArmature(const Transform* avatar) {
    return avatar ? avatar->Find("Scene/Armature") : nullptr;
}

}  // namespace Mirrorling
