#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/mesh_data.h"
#include "engine/render/sampling.h"
#include "platform/image/bitmap.h"

/// A validated glTF model as plain data, already in our frame of reference: x is mirrored, v runs upwards, and the
/// corners 0, 1, 2 of each triangle have become 0, 2, 1. Every index is in range, or -1 for none.
namespace Mirrorling {

struct GltfTextureReference {
    int texture = -1;
    int uvSet = 0;
    Vec2 scale{1, 1};
    float rotation = 0;  ///< Radians, anticlockwise; applied after `scale` and before `offset`.
    Vec2 offset;
};

struct GltfMaterial {
    enum class AlphaMode { Opaque, Mask, Blend };

    struct MetallicRoughness {
        Vec4 baseColorFactor{1, 1, 1, 1};  ///< Linear.
        float metallicFactor = 1;
        float roughnessFactor = 1;
        GltfTextureReference baseColorTexture;
        GltfTextureReference metallicRoughnessTexture;
    };

    std::string name;
    std::optional<MetallicRoughness> metallicRoughness;
    GltfTextureReference normalTexture;
    float normalScale = 1;
    GltfTextureReference occlusionTexture;
    float occlusionStrength = 1;
    GltfTextureReference emissiveTexture;
    Vec3 emissiveFactor;
    AlphaMode alphaMode = AlphaMode::Opaque;
    float alphaCutoff = 0.5f;
};

struct GltfTexture {
    int image = -1;
    Sampling sampling;
};

/// A mesh with the bind poses of the skin it is used with. Its primitives are sub-meshes, in their order.
struct GltfMesh {
    std::string name;
    MeshData data;
    std::vector<int> materials;  ///< One per sub-mesh.
    std::vector<int> joints;     ///< The node of each bone.
    int skeletonRoot = -1;
    std::vector<float> blendWeights;  ///< 0 to 100.
};

struct GltfNode {
    std::string name;
    Vec3 position;
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    int mesh = -1;
    std::vector<int> children;
};

struct GltfDocument {
    std::string sceneName;
    std::vector<int> roots;  ///< Of the main scene.
    std::vector<GltfNode> nodes;
    std::vector<GltfMesh> meshes;
    std::vector<GltfMaterial> materials;
    std::vector<GltfTexture> textures;
    std::vector<Bitmap> images;  ///< Those that no texture uses are empty.
};

}  // namespace Mirrorling
