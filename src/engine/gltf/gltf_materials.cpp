/*
 * Reads the textures, samplers and materials of a glTF document into plain structures, with glTF's
 * defaults for absent members. Materials refer to textures, and textures to images, by index; each
 * index is checked against its list here, and -1 means none. Texture transforms are converted to
 * the engine's v axis, which runs up, to match the coordinates that the mesh reader flips.
 */
#include "engine/gltf/gltf_materials.h"

namespace Mirrorling {
namespace {

using namespace GltfJson;

// glTF writes sampler settings as OpenGL's constants.
enum SamplerCode : std::size_t { kNearest = 9728, kClampToEdge = 33071, kMirroredRepeat = 33648 };

// An absent mode reads as 0 and so becomes Repeat, as does any unknown number.
WrapMode ReadWrap(const Json& sampler, const char* key) {
    switch (SizeAt(sampler, key)) {
        case kClampToEdge: return WrapMode::Clamp;
        case kMirroredRepeat: return WrapMode::Mirror;
        default: return WrapMode::Repeat;
    }
}

// An absent reference reads as an empty object, which gives the texture -1 and no transform. A
// "texCoord" inside the transform goes before the one beside "index".
GltfTextureReference ReadReference(const Json& owner, const char* key, std::size_t textureCount) {
    const Json& source = ObjectAt(owner, key);
    const Json& transform = ObjectAt(ObjectAt(source, "extensions"), "KHR_texture_transform");
    GltfTextureReference reference{
        .texture = IndexAt(source, "index", textureCount),
        .uvSet = static_cast<int>(SizeAt(transform, "texCoord", SizeAt(source, "texCoord"))),
        .scale = VectorAt(transform, "scale", Vec2(1)),
        .rotation = NumberAt(transform, "rotation", 0),
    };
    // The file's transform turns about the top left corner, with v running down.
    const Vec2 offset = VectorAt(transform, "offset", Vec2(0));
    // This is where the transform takes the engine's origin, the bottom left corner, which is v =
    // 1 in the file. With scale 0.5 and no rotation or offset it gives (0, 0.5), so v runs from
    // 0.5 to 1: the upper half, as in the file.
    reference.offset = {offset.x + std::sin(reference.rotation) * reference.scale.y,
                        1 - offset.y - std::cos(reference.rotation) * reference.scale.y};
    return reference;
}

// An unknown mode is read as opaque, not refused.
GltfMaterial::AlphaMode ReadAlphaMode(const Json& material) {
    const std::string mode = TextAt(material, "alphaMode", "OPAQUE");
    if (mode == "MASK") return GltfMaterial::AlphaMode::Mask;
    return mode == "BLEND" ? GltfMaterial::AlphaMode::Blend : GltfMaterial::AlphaMode::Opaque;
}

}  // namespace

std::vector<GltfTexture> ReadGltfTextures(const Json& root) {
    const std::size_t imageCount = ArrayAt(root, "images").size();
    std::vector<GltfTexture> textures;
    for (const Json& source : ArrayAt(root, "textures")) {
        GltfTexture& texture = textures.emplace_back();
        // A plain picture, where the model offers both, is the cheaper one to decode.
        texture.image = IndexAt(source, "source", imageCount);
        // If neither place names an image, the index stays -1 and the texture keeps its place in
        // the list without one.
        if (texture.image < 0) {
            texture.image =
                IndexAt(ObjectAt(ObjectAt(source, "extensions"), "KHR_texture_basisu"), "source", imageCount);
        }
        // These wrap modes stand when the texture names no sampler.
        texture.sampling.wrapU = texture.sampling.wrapV = WrapMode::Repeat;
        if (!source.contains("sampler")) continue;
        const Json& sampler = EntryAt(source, "sampler", ArrayAt(root, "samplers"));
        // Only the magnification filter is looked at. An absent one reads as 0 and gives Bilinear.
        texture.sampling = {SizeAt(sampler, "magFilter") == kNearest ? FilterMode::Point : FilterMode::Bilinear,
                            ReadWrap(sampler, "wrapS"), ReadWrap(sampler, "wrapT")};
    }
    return textures;
}

std::vector<GltfMaterial> ReadGltfMaterials(const Json& root) {
    const std::size_t textureCount = ArrayAt(root, "textures").size();
    std::vector<GltfMaterial> materials;
    for (const Json& source : ArrayAt(root, "materials")) {
        // The normal scale and occlusion strength lie inside their texture references. Where such
        // a reference is absent, the empty object leads to the default of 1.
        GltfMaterial& material = materials.emplace_back(GltfMaterial{
            .name = TextAt(source, "name"),
            .normalTexture = ReadReference(source, "normalTexture", textureCount),
            .normalScale = NumberAt(ObjectAt(source, "normalTexture"), "scale", 1),
            .occlusionTexture = ReadReference(source, "occlusionTexture", textureCount),
            .occlusionStrength = NumberAt(ObjectAt(source, "occlusionTexture"), "strength", 1),
            .emissiveTexture = ReadReference(source, "emissiveTexture", textureCount),
            .emissiveFactor = VectorAt(source, "emissiveFactor", Vec3(0)),
            .alphaMode = ReadAlphaMode(source),
            .alphaCutoff = NumberAt(source, "alphaCutoff", 0.5f),
        });
        // The member then stays empty, which the material generator tells apart from a block that
        // is present but holds only defaults.
        if (!source.contains("pbrMetallicRoughness")) continue;
        const Json& block = ObjectAt(source, "pbrMetallicRoughness");
        material.metallicRoughness = GltfMaterial::MetallicRoughness{
            .baseColorFactor = VectorAt(block, "baseColorFactor", Vec4(1)),
            .metallicFactor = NumberAt(block, "metallicFactor", 1),
            .roughnessFactor = NumberAt(block, "roughnessFactor", 1),
            .baseColorTexture = ReadReference(block, "baseColorTexture", textureCount),
            .metallicRoughnessTexture = ReadReference(block, "metallicRoughnessTexture", textureCount),
        };
    }
    return materials;
}

}  // namespace Mirrorling
