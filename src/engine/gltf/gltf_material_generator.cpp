/*
 * Copies the values of a parsed glTF material into shader properties of a new material.
 * GenerateMaterial starts from GetDefaultMaterial, so whatever the model leaves out keeps the
 * shader's default, and a subclass that overrides the latter changes the base of both.
 */
#include "engine/gltf/gltf_material_generator.h"

namespace Mirrorling {
namespace {

/// A texture property and the companions that take its transform.
struct TextureSlot {
    // "_BaseMap" gives the companions "_BaseMap_ST", "_BaseMapRotation" and "_BaseMapUVChannel".
    explicit TextureSlot(const std::string& name)
        : texture(name), scaleOffset(name + "_ST"), rotation(name + "Rotation"), uvChannel(name + "UVChannel") {}

    PropertyId texture, scaleOffset, rotation, uvChannel;
};

struct PropertyIds {
    TextureSlot baseMap{"_BaseMap"}, metallicRoughnessMap{"metallicRoughnessTexture"}, bumpMap{"_BumpMap"};
    TextureSlot occlusionMap{"_OcclusionMap"}, emissionMap{"_EmissionMap"};
    PropertyId baseColor = "_BaseColor", metallic = "_Metallic", smoothness = "_Smoothness", bumpScale = "_BumpScale";
    PropertyId occlusionStrength = "_OcclusionStrength", cutoff = "_Cutoff", emissionColor = "_EmissionColor";
};

}  // namespace

Ref<Material> GltfMaterialGenerator::GetDefaultMaterial() {
    return Create<Material>(Shader::Find("Lit"));
}

Ref<Material> GltfMaterialGenerator::GenerateMaterial(const GltfMaterial& source, const Textures& textures) {
    // Built on the first call and then shared by all generators.
    static const PropertyIds ids;
    const Ref<Material> material = GetDefaultMaterial();
    material->SetName(source.name);
    // Returns whether a texture was set, so that the values and keywords that go with it are set
    // only then. A reference of -1 and a texture without an image both count as none.
    const auto trySetTexture = [&](const GltfTextureReference& reference, const TextureSlot& slot) {
        if (reference.texture < 0 || !textures.at(reference.texture)) return false;
        material->SetTexture(slot.texture, textures[reference.texture]);
        material->SetVector(slot.scaleOffset, Vec4(reference.scale, reference.offset));
        material->SetFloat(slot.rotation, reference.rotation);
        material->SetFloat(slot.uvChannel, reference.uvSet);
        return true;
    };

    const auto& block = source.metallicRoughness;
    // Without the block the colour is white, and metallic and smoothness stay at the shader's
    // defaults.
    material->SetVector(ids.baseColor, block ? block->baseColorFactor : Vec4(1));
    if (block) {
        trySetTexture(block->baseColorTexture, ids.baseMap);
        trySetTexture(block->metallicRoughnessTexture, ids.metallicRoughnessMap);
        material->SetFloat(ids.metallic, block->metallicFactor);
        // Smoothness is the complement of roughness: 0.25 becomes 0.75.
        material->SetFloat(ids.smoothness, 1 - block->roughnessFactor);
    }
    if (trySetTexture(source.normalTexture, ids.bumpMap)) material->SetFloat(ids.bumpScale, source.normalScale);
    if (trySetTexture(source.occlusionTexture, ids.occlusionMap)) {
        material->EnableKeyword("OCCLUSION");
        material->SetFloat(ids.occlusionStrength, source.occlusionStrength);
    }
    if (trySetTexture(source.emissiveTexture, ids.emissionMap)) material->EnableKeyword("EMISSION");
    // A glow without a texture needs the keyword as well, so either one turns it on.
    if (const Vec3 glow = source.emissiveFactor; glow != Vec3(0)) {
        material->SetColor(ids.emissionColor, {glow.r, glow.g, glow.b, 1});
        material->EnableKeyword("EMISSION");
    }
    // The file's cutoff counts in Mask mode alone; the other modes get 0.
    material->SetFloat(ids.cutoff, source.alphaMode == GltfMaterial::AlphaMode::Mask ? source.alphaCutoff : 0);
    return material;
}

}  // namespace Mirrorling
