#pragma once

#include "model.h"

namespace People {

/// A model with its textures as one binary glTF file: "Scene" > "Armature" > the parts in order, then the bones.
Bytes ToGlb(const Model& model);

struct GarmentGltf {
    std::string json;
    Bytes buffer;  // to be stored as "model.bin"
};

/// A model of one part whose three KTX2 maps lie in `textureFolder` (empty, or ending in a slash). `bodyUvs` gives,
/// per point, the place of the body template that lies beneath it, and is stored as the second coordinate set.
GarmentGltf ToGarmentGltf(const Model& model, const std::vector<glm::vec2>& bodyUvs, const std::string& textureFolder);

}  // namespace People
