/*
 * Lets the base generator build each avatar material, then overrides its motion vector and queue
 * settings.
 */
#include "avatars/loading/avatar_gltf_material_generator.h"

namespace Vorn::Avatars {
namespace {

constexpr int kOpaqueQueue = 2000;

}  // namespace

Ref<Material> AvatarGltfMaterialGenerator::GetDefaultMaterial() {
    return Create<Material>(Shader::Find("Vorn/AvatarPBR"));
}

Ref<Material> AvatarGltfMaterialGenerator::GenerateMaterial(const GltfMaterial& source, const Textures& textures) {
    const Ref<Material> material = GltfMaterialGenerator::GenerateMaterial(source, textures);
    // Only a masked material keeps the motion vector pass as the base left it.
    if (source.alphaMode != GltfMaterial::AlphaMode::Mask) {
        material->SetOverrideTag("MotionVector", "User");
        material->SetPassEnabled("MOTIONVECTORS", false);
    }
    // Set last, so it holds whatever queue the base may have chosen.
    material->SetRenderQueue(kOpaqueQueue);
    return material;
}

}  // namespace Vorn::Avatars
