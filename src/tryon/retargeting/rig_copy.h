#pragma once

#include "engine/render/skinned_mesh_renderer.h"

namespace Vorn::VTO::SkinnedMeshRendererExtend {

/// Gives the target the source's bones of the same names, and its mesh their bind poses. A bone without a counterpart
/// is left empty, with a zero bind pose, and warned of.
void CopyRigFrom(SkinnedMeshRenderer& target, const SkinnedMeshRenderer& source);

}  // namespace Vorn::VTO::SkinnedMeshRendererExtend
