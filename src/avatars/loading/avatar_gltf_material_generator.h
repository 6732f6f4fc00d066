#pragma once

#include "engine/gltf/gltf_material_generator.h"

namespace Vorn::Avatars {

/// Makes materials of the shader "Vorn/AvatarPBR", all drawn with the opaque things whatever their alpha mode.
class AvatarGltfMaterialGenerator : public GltfMaterialGenerator {
public:
    Ref<Material> GetDefaultMaterial() override;
    Ref<Material> GenerateMaterial(const GltfMaterial& source, const Textures& textures) override;
};

}  // namespace Vorn::Avatars
