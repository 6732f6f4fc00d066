#pragma once

#include "engine/gltf/gltf_accessors.h"
#include "engine/gltf/gltf_document.h"

namespace Mirrorling {

/// Reads one mesh of the model, bound to the skin of that index or, for -1, to none. Points and lines are left out.
GltfMesh ReadGltfMesh(const GltfJson::Json& root, GltfAccessors& accessors, int meshIndex, int skinIndex);

}  // namespace Mirrorling
