/*
 * Declares the readers that turn a model's JSON root into textures and materials.
 */
#pragma once

#include "engine/gltf/gltf_document.h"
#include "engine/gltf/gltf_json.h"

namespace Mirrorling {

std::vector<GltfTexture> ReadGltfTextures(const GltfJson::Json& root);
std::vector<GltfMaterial> ReadGltfMaterials(const GltfJson::Json& root);

}  // namespace Mirrorling
