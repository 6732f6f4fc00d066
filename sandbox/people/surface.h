#pragma once

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace People {

/// Positions in metres, in glTF's frame: y up, the face towards +z, the left hand towards +x.
using Points = std::vector<glm::vec3>;

/// The four bones that move a point. The weights sum to one.
struct Influences {
    glm::u8vec4 bones{0};
    glm::vec4 weights{0};

    /// The share of the bones from `first` to `last`, both included.
    float ShareOf(int first, int last) const;
};

struct Triangle {
    std::array<uint32_t, 3> points;
    std::array<uint32_t, 3> uvs;
};

/// A place on a surface: a triangle and the weights of its corners.
struct Spot {
    const Triangle* triangle;
    glm::vec3 weights;

    /// Interpolates values that are given per point.
    template <class T>
    T Of(const std::vector<T>& values) const {
        return Blend(values, triangle->points);
    }

    glm::vec2 Uv(const std::vector<glm::vec2>& uvs) const { return Blend(uvs, triangle->uvs); }

private:
    template <class T>
    T Blend(const std::vector<T>& values, const std::array<uint32_t, 3>& at) const {
        return values[at[0]] * weights.x + values[at[1]] * weights.y + values[at[2]] * weights.z;
    }
};

/// A surface's vertices as a renderer wants them: one for each distinct pair of a point and a texture coordinate.
struct VertexLayout {
    std::vector<uint32_t> points;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;

    /// Spreads values that are given per point over the vertices.
    template <class T>
    std::vector<T> Gather(const std::vector<T>& values) const {
        std::vector<T> gathered;
        gathered.reserve(points.size());
        for (const uint32_t point : points) gathered.push_back(values[point]);
        return gathered;
    }
};

/// A skinned, textured mesh whose points stay welded across texture seams. Points that no triangle uses are
/// allowed, so that a part cut from a surface keeps the numbering of the whole.
struct Surface {
    Points points;
    std::vector<Influences> influences;
    std::vector<glm::vec2> uvs;
    std::vector<Triangle> triangles;

    Surface Filtered(const std::function<bool(const Triangle&)>& keep) const;

    /// Drops the triangles whose three points are all marked.
    Surface Without(const std::vector<bool>& marked) const;

    /// Keeps the connected pieces that `keep` accepts by their centre.
    Surface Pieces(const std::function<bool(glm::vec3 centre)>& keep) const;

    glm::vec3 Centre(const Triangle& triangle) const;
    Points Normals() const;
    std::vector<std::vector<uint32_t>> Neighbours() const;
    std::vector<uint32_t> UsedPoints() const;

    /// The ends of the edges that belong to one triangle only.
    std::vector<std::array<uint32_t, 2>> OpenEdges() const;

    VertexLayout Layout() const;

    /// Visits each texel of a square texture that the surface shows.
    void ForEachTexel(int size, const std::function<void(int x, int y, const Spot&)>& visit) const;
};

/// Visits the pixel centres inside a triangle, clipped to a picture, with the weights of the corners.
void Rasterise(const std::array<glm::vec2, 3>& corners, glm::ivec2 size,
               const std::function<void(int x, int y, glm::vec3 weights)>& visit);

/// Replaces each value by the mean of itself and its neighbours, `rounds` times.
std::vector<float> Blurred(std::vector<float> values, const std::vector<std::vector<uint32_t>>& neighbours, int rounds);

}  // namespace People
