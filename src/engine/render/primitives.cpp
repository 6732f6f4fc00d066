/*
 * Builds each shape around the origin from two parts: flat square faces, and outlines turned about
 * the y axis. Both add vertices row by row and join neighbouring rows into cells of two triangles.
 * Tangents are computed once at the end, from the normals and texture coordinates that were added
 * with the positions.
 */
#include "engine/render/primitives.h"

#include <cmath>

namespace Mirrorling {
namespace {

// A turned row has one vertex more than this: the last lies on the first but has u = 1 instead of
// 0, so that the texture doesn't run backwards across the seam.
constexpr int kSegments = 40;
constexpr float kRadius = 0.5f;
constexpr float kRingThickness = 0.03f;

/// A point of an outline that is turned about the y axis; x is the distance from the axis.
struct ProfilePoint {
    Vec2 position;
    Vec2 normal;
};

void AddVertex(MeshData& mesh, Vec3 position, Vec3 normal, Vec2 uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uv.push_back(uv);
}

/// Joins two vertices of a row, left and right, with the two that lie `rowLength` further on.
void AddCell(MeshData& mesh, std::uint32_t lowerLeft, std::uint32_t rowLength) {
    const std::uint32_t upperLeft = lowerLeft + rowLength;
    // With a first vertex of 0 and a row length of 2 this gives 0, 2, 3 and 0, 3, 1. Both
    // triangles turn the same way, which decides the side that is seen.
    mesh.triangles.insert(mesh.triangles.end(),
                          {lowerLeft, upperLeft, upperLeft + 1, lowerLeft, upperLeft + 1, lowerLeft + 1});
}

// `up` must be perpendicular to the normal, since their cross product gives the face's width.
void AddFace(MeshData& mesh, Vec3 normal, Vec3 up, float distance) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    const Vec3 right = glm::cross(normal, up);
    for (Vec2 uv : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        AddVertex(mesh, normal * distance + right * (uv.x - 0.5f) + up * (uv.y - 0.5f), normal, uv);
    }
    AddCell(mesh, first, 2);
}

// The profile needs two points or more, because v is divided by their number less one.
void AddLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile) {
    for (std::size_t row = 0; row < profile.size(); ++row) {
        const auto [position, normal] = profile[row];
        for (int column = 0; column <= kSegments; ++column) {
            // Runs before the vertex is added, so the list's size is that vertex's own index. The
            // cell also points at vertices of the next row, which is why the last row and the last
            // column start none.
            if (row + 1 < profile.size() && column < kSegments) AddCell(mesh, mesh.positions.size(), kSegments + 1);
            const Vec2 uv(static_cast<float>(column) / kSegments, static_cast<float>(row) / (profile.size() - 1));
            const Vec3 outward(-std::sin(uv.x * 2 * kPi), 0, std::cos(uv.x * 2 * kPi));
            AddVertex(mesh, outward * position.x + kUp * position.y, outward * normal.x + kUp * normal.y, uv);
        }
    }
}

/// `facing` is 1 for up and -1 for down.
void AddCap(MeshData& mesh, float height, float facing) {
    const std::size_t first = mesh.positions.size();
    const ProfilePoint center{{0, height}, {0, facing}}, rim{{kRadius, height}, {0, facing}};
    // The order of the two rows sets the winding, so it is swapped for a cap that faces down.
    AddLathe(mesh, facing > 0 ? std::vector{rim, center} : std::vector{center, rim});
    for (std::size_t i = first; i < mesh.positions.size(); ++i) {
        // Replaces the turned coordinates with a flat projection from above: x and z from -0.5 to
        // 0.5 become 0 to 1.
        mesh.uv[i] = Vec2(mesh.positions[i].x, mesh.positions[i].z) + 0.5f;
    }
}

std::vector<ProfilePoint> Arc(Vec2 center, float radius, float sweepRadians, int steps) {
    std::vector<ProfilePoint> arc;
    for (int step = 0; step <= steps; ++step) {
        const float angle = sweepRadians * step / steps;
        // Starts at the bottom and moves outwards first; a sweep of kPi ends at the top, which
        // makes the sphere's outline.
        const Vec2 normal(std::sin(angle), -std::cos(angle));
        arc.push_back({center + normal * radius, normal});
    }
    return arc;
}

}  // namespace

MeshData BuildPrimitive(Primitive shape) {
    MeshData mesh;
    switch (shape) {
        case Primitive::None: break;
        case Primitive::Quad: AddFace(mesh, -kForward, kUp, 0); break;
        case Primitive::Plane: AddFace(mesh, kUp, kForward, 0); break;
        case Primitive::Disc: AddCap(mesh, 0, 1); break;
        case Primitive::Cube:
            for (Vec3 side : {kRight, -kRight, kForward, -kForward}) AddFace(mesh, side, kUp, kRadius);
            // The ends take kForward as their up direction, because kUp is parallel to their
            // normals.
            for (Vec3 end : {kUp, -kUp}) AddFace(mesh, end, kForward, kRadius);
            break;
        case Primitive::Sphere: AddLathe(mesh, Arc({}, kRadius, kPi, kSegments / 2)); break;
        case Primitive::Cylinder:
            AddLathe(mesh, {{{kRadius, -kRadius}, {1, 0}}, {{kRadius, kRadius}, {1, 0}}});
            AddCap(mesh, kRadius, 1);
            AddCap(mesh, -kRadius, -1);
            break;
        case Primitive::Cone: {
            // The side moves in by kRadius over a height of 1, so its normal leans up by the same
            // ratio: about (0.89, 0.45).
            const Vec2 slope = glm::normalize(Vec2(1, kRadius));
            AddLathe(mesh, {{{kRadius, -kRadius}, slope}, {{0, kRadius}, slope}});
            AddCap(mesh, -kRadius, -1);
            break;
        }
        // The tube's centre is set in by its own thickness, 0.47 + 0.03, so the outer edge lies at
        // kRadius.
        case Primitive::Ring: AddLathe(mesh, Arc({kRadius - kRingThickness, 0}, kRingThickness, 2 * kPi, 10)); break;
    }
    mesh.RecalculateTangents();
    return mesh;
}

}  // namespace Mirrorling
