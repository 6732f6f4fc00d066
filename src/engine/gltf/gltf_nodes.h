#pragma once

#include "engine/gltf/gltf_accessors.h"
#include "engine/gltf/gltf_document.h"

namespace Mirrorling {

/// Fills in the nodes, the main scene and the meshes that the nodes use.
void ReadGltfNodes(const GltfJson::Json& root, GltfAccessors& accessors, GltfDocument& document);

}  // namespace Mirrorling
