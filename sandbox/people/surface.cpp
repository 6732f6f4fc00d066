/*
 * Cuts, measures and rasterises triangle meshes whose triangles index shared point and texture
 * coordinate arrays. Cutting goes through `Filtered`, which drops triangles but leaves the point
 * arrays alone, so indices and per-point data made for the whole mesh still fit a part. Queries
 * that must ignore the points left over start from the triangles, as `UsedPoints` and `Layout` do.
 * Texture work runs from `ForEachTexel` through `Rasterise`, which hands back corner weights
 * wrapped in a `Spot`.
 */
#include "surface.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace People {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

float Influences::ShareOf(int first, int last) const {
    float share = 0;
    for (int slot = 0; slot < 4; ++slot) {
        if (bones[slot] >= first && bones[slot] <= last) share += weights[slot];
    }
    return share;
}

Surface Surface::Filtered(const std::function<bool(const Triangle&)>& keep) const {
    Surface part = *this;
    std::erase_if(part.triangles, std::not_fn(keep));
    return part;
}

Surface Surface::Without(const std::vector<bool>& marked) const {
    return Filtered([&](const Triangle& triangle) {
        return !std::ranges::all_of(triangle.points, [&](uint32_t point) { return marked[point]; });
    });
}

Surface Surface::Pieces(const std::function<bool(glm::vec3)>& keep) const {
    // A union-find forest: each point leads to a parent, and a root stands for its piece.
    // `pieceOf` shortens the chain while it walks it. Points are welded across texture seams, so a
    // seam doesn't split a piece.
    std::vector<uint32_t> parents(points.size());
    std::iota(parents.begin(), parents.end(), 0);
    const auto pieceOf = [&](uint32_t point) {
        while (parents[point] != point) point = parents[point] = parents[parents[point]];
        return point;
    };
    for (const auto& triangle : triangles) {
        for (const uint32_t point : triangle.points) parents[pieceOf(point)] = pieceOf(triangle.points[0]);
    }

    // The fourth component counts the points, so dividing by it gives their mean. Points without
    // triangles are left out. `keep` runs once per triangle with its piece's centre, so it must
    // answer the same each time or a piece would be torn.
    std::vector<glm::vec4> sums(points.size(), glm::vec4(0));
    for (const uint32_t point : UsedPoints()) sums[pieceOf(point)] += glm::vec4(points[point], 1);
    return Filtered([&](const Triangle& triangle) {
        const glm::vec4 sum = sums[pieceOf(triangle.points[0])];
        return keep(glm::vec3(sum) / sum.w);
    });
}

glm::vec3 Surface::Centre(const Triangle& triangle) const {
    return Spot{&triangle, glm::vec3(1.0f / 3)}.Of(points);
}

Points Surface::Normals() const {
    Points normals(points.size(), glm::vec3(0));
    for (const auto& triangle : triangles) {
        const auto [a, b, c] = triangle.points;
        // The cross product is as long as twice the triangle's area, so large triangles weigh more
        // in the sum.
        const glm::vec3 area = glm::cross(points[b] - points[a], points[c] - points[a]);
        for (const uint32_t point : triangle.points) normals[point] += area;
    }
    // A point without triangles, or whose sum cancels out, gets an upward normal, because
    // normalising zero would give NaN.
    for (auto& normal : normals) normal = glm::dot(normal, normal) > 0 ? glm::normalize(normal) : glm::vec3(0, 1, 0);
    return normals;
}

std::vector<std::vector<uint32_t>> Surface::Neighbours() const {
    std::vector<std::vector<uint32_t>> neighbours(points.size());
    for (const auto& triangle : triangles) {
        for (const uint32_t from : triangle.points) {
            for (const uint32_t to : triangle.points) {
                if (from != to && !std::ranges::count(neighbours[from], to)) neighbours[from].push_back(to);
            }
        }
    }
    return neighbours;
}

std::vector<uint32_t> Surface::UsedPoints() const {
    std::vector<uint32_t> used;
    for (const auto& triangle : triangles) used.insert(used.end(), triangle.points.begin(), triangle.points.end());
    std::ranges::sort(used);
    used.erase(std::unique(used.begin(), used.end()), used.end());
    return used;
}

std::vector<std::array<uint32_t, 2>> Surface::OpenEdges() const {
    std::map<std::array<uint32_t, 2>, int> uses;
    for (const auto& triangle : triangles) {
        for (int corner = 0; corner < 3; ++corner) {
            // Neighbouring triangles may run along an edge in opposite directions; putting the
            // lower index first counts both under one key.
            const auto [low, high] = std::minmax(triangle.points[corner], triangle.points[(corner + 1) % 3]);
            ++uses[{low, high}];
        }
    }
    std::vector<std::array<uint32_t, 2>> open;
    for (const auto& [edge, count] : uses) {
        if (count == 1) open.push_back(edge);
    }
    return open;
}

VertexLayout Surface::Layout() const {
    VertexLayout layout;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> vertices;
    for (const auto& triangle : triangles) {
        for (int corner = 0; corner < 3; ++corner) {
            // The map's size before insertion is the next free vertex number, which matches the
            // position where `layout.points` and `layout.uvs` then grow. A point on a seam gets
            // one vertex per texture coordinate.
            const auto [vertex, added] =
                vertices.try_emplace({triangle.points[corner], triangle.uvs[corner]}, uint32_t(vertices.size()));
            if (added) {
                layout.points.push_back(triangle.points[corner]);
                layout.uvs.push_back(uvs[triangle.uvs[corner]]);
            }
            layout.indices.push_back(vertex->second);
        }
    }
    return layout;
}

void Surface::ForEachTexel(int size, const std::function<void(int, int, const Spot&)>& visit) const {
    for (const auto& triangle : triangles) {
        const auto [a, b, c] = triangle.uvs;
        // The `Spot` points into this surface's triangles, so it must not be kept beyond their
        // lifetime. A texel on an edge shared by two triangles can be visited twice.
        Rasterise({uvs[a] * float(size), uvs[b] * float(size), uvs[c] * float(size)}, glm::ivec2(size),
                  [&](int x, int y, glm::vec3 weights) { visit(x, y, Spot{&triangle, weights}); });
    }
}

void Rasterise(const std::array<glm::vec2, 3>& corners, glm::ivec2 size,
               const std::function<void(int, int, glm::vec3)>& visit) {
    // A centre on a shared edge belongs to both triangles, so that rounding leaves no gaps.
    constexpr float Slack = -1e-4f;
    const auto [a, b, c] = corners;
    const float area = Cross(b - a, c - a);
    if (area == 0) return;

    // A triangle wholly off the picture leaves `low` above `high`, so the loops don't run.
    const glm::ivec2 low = glm::max(glm::ivec2(glm::min(a, glm::min(b, c))), 0);
    const glm::ivec2 high = glm::min(glm::ivec2(glm::max(a, glm::max(b, c))), size - 1);
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) {
            const glm::vec2 at(x + 0.5f, y + 0.5f);
            // Each weight is the signed area opposite its corner over the whole, so either winding
            // works. For corners (0,0), (4,0), (0,4) and pixel (0,0), the centre (0.5,0.5) gives
            // 12/16, 2/16 and 2/16.
            const glm::vec3 weights =
                glm::vec3(Cross(b - at, c - at), Cross(c - at, a - at), Cross(a - at, b - at)) / area;
            if (weights.x >= Slack && weights.y >= Slack && weights.z >= Slack) visit(x, y, weights);
        }
    }
}

std::vector<float> Blurred(std::vector<float> values, const std::vector<std::vector<uint32_t>>& neighbours,
                           int rounds) {
    for (int round = 0; round < rounds; ++round) {
        // Reading from a copy keeps the result independent of point order. The point's own value
        // is already in the sum: 3 with two neighbours at 0 becomes 1.
        const std::vector<float> before = values;
        for (size_t point = 0; point < values.size(); ++point) {
            for (const uint32_t neighbour : neighbours[point]) values[point] += before[neighbour];
            values[point] /= float(neighbours[point].size() + 1);
        }
    }
    return values;
}

}  // namespace People
