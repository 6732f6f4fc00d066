#pragma once

#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Vorn::Experiences {

/// A copy below the anchor and on its layer, where the experience's camera sees it and not the original.
Ref<SceneObject> CopyToAnchor(const SceneObject& original, SceneObject& anchor);

namespace SkinExtension {

/// Gives the target the source's bones of the same names, and its shared mesh their bind poses. Unless every bone has
/// a counterpart it warns and changes nothing.
void CopyRigFrom(SkinnedMeshRenderer& target, const SkinnedMeshRenderer* source);

}  // namespace SkinExtension
}  // namespace Vorn::Experiences
