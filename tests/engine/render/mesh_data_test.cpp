/*
 * Compares recalculated normals and tangents with the known ones of built-in shapes, and checks
 * how a blend shape moves between its frames.
 */
#include "engine/render/mesh_data.h"

#include <gtest/gtest.h>

#include "engine/render/primitives.h"

namespace Mirrorling {
namespace {

TEST(MeshData, RecalculatedNormalsAreSmoothOverSeamsAndSharpAtEdges) {
    using enum Primitive;
    for (Primitive shape : {Quad, Plane, Disc, Cube, Sphere, Cylinder, Ring}) {
        const MeshData built = BuildPrimitive(shape);
        MeshData mesh = built;
        mesh.RecalculateNormals();
        for (std::size_t i = 0; i < mesh.normals.size(); ++i) {
            // Points on the vertical axis, such as the poles of a sphere, are left out of the
            // comparison.
            const bool isOnAxis = glm::length(Vec2(mesh.positions[i].x, mesh.positions[i].z)) < 1e-4f;
            if (isOnAxis) continue;
            // A dot product of 0.94 allows about 20 degrees of difference.
            ASSERT_GT(glm::dot(mesh.normals[i], built.normals[i]), 0.94f) << static_cast<int>(shape) << " at " << i;
        }
    }
}

TEST(MeshData, TangentsFollowUAndTheirSignFollowsV) {
    MeshData quad = BuildPrimitive(Primitive::Quad);
    for (float side : {1.0f, -1.0f}) {
        quad.RecalculateTangents();
        EXPECT_EQ(Vec3(quad.tangents[0]), kRight * side);
        EXPECT_EQ(glm::cross(quad.normals[0], Vec3(quad.tangents[0])) * quad.tangents[0].w, kUp);
        // Mirroring u reverses the tangent for the second round; its sign w must flip as well so
        // that the cross product still points up.
        for (Vec2& uv : quad.uv) uv.x = 1 - uv.x;
    }
}

TEST(MeshData, ABlendShapePassesThroughItsFrames) {
    MeshData mesh;
    // Added out of order, so the frames must be sorted by weight. Weight 75 lies halfway from (2,
    // 0, 0) to (0, 4, 0), which gives (1, 2, 0).
    mesh.AddBlendShapeFrame("Jaw", {100, {{0, 4, 0}}});
    mesh.AddBlendShapeFrame("Jaw", {50, {{2, 0, 0}}});
    const std::pair<float, Vec3> cases[] = {
        {0, {}}, {25, {1, 0, 0}}, {50, {2, 0, 0}}, {75, {1, 2, 0}}, {100, {0, 4, 0}}};
    for (const auto& [weight, expected] : cases) {
        std::vector<Vec3> positions(1), normals;
        mesh.ApplyBlendShape(0, weight, positions, normals);
        EXPECT_EQ(positions[0], expected) << weight;
    }
}

}  // namespace
}  // namespace Mirrorling
