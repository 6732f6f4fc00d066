#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/maths.h"

namespace Mirrorling {

/// The most bones that one skinned mesh can follow.
inline constexpr int kMaxBones = 256;

struct BoneWeight {
    std::array<std::uint16_t, 4> bones{};
    Vec4 weights;
};

/// A run of `MeshData::triangles` that is drawn with one material.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// Each list has one entry per vertex; those of normals and tangents may be empty.
struct BlendShapeFrame {
    float weight = 100;  ///< The weight at which the deltas apply in full.
    std::vector<Vec3> deltaPositions;
    std::vector<Vec3> deltaNormals;
    std::vector<Vec3> deltaTangents;
};

struct BlendShape {
    std::string name;
    std::vector<BlendShapeFrame> frames;  ///< By rising weight.
};

/// Geometry as plain data, usable on any thread. A per-vertex list is either empty or as long as `positions`.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;  ///< cross(normal, xyz) * w points along rising v.
    std::vector<Vec2> uv;
    std::vector<Vec2> uv2;
    std::vector<Vec4> colors;  ///< Linear.
    std::vector<BoneWeight> boneWeights;
    std::vector<std::uint32_t> triangles;  ///< Three indices each, clockwise seen from the front.
    std::vector<SubMesh> subMeshes;        ///< Empty means one that holds every triangle.
    std::vector<Mat4> bindPoses;           ///< From the mesh's space into that of each bone at rest.
    std::vector<BlendShape> blendShapes;

    Bounds ComputeBounds() const;
    /// Smooth normals, also across the seams at which vertices are split for their texture coordinates.
    void RecalculateNormals();
    /// Needs normals and `uv`; without them the tangents are dropped.
    void RecalculateTangents();
    /// -1 when there is none of that name.
    int BlendShapeIndex(std::string_view name) const;
    /// Appends a frame to the shape of that name, which is added when it is new.
    void AddBlendShapeFrame(std::string_view name, BlendShapeFrame frame);
    /// Adds a shape's deltas at `weight` to the given vertex lists.
    void ApplyBlendShape(std::size_t shape, float weight, std::vector<Vec3>& toPositions,
                         std::vector<Vec3>& toNormals) const;
    /// Why the data cannot be drawn; empty when it can.
    std::string FindFault() const;
};

}  // namespace Mirrorling
