#pragma once

#include "engine/gltf/gltf_document.h"
#include "engine/render/material.h"

namespace Mirrorling {

/// Turns a model's materials into ours. This one fills in the properties of shaders/include/pbr.glsl on a material of
/// the shader "Lit".
class GltfMaterialGenerator {
public:
    /// The model's textures by their index; one that has no image is empty.
    using Textures = std::vector<Ref<Texture>>;

    virtual ~GltfMaterialGenerator() = default;

    /// A new material with its shader's defaults: what a primitive without a material gets, and what the others start
    /// from.
    virtual Ref<Material> GetDefaultMaterial();
    virtual Ref<Material> GenerateMaterial(const GltfMaterial& source, const Textures& textures);
};

}  // namespace Mirrorling
