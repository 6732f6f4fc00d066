/*
 * Speeds up short ray queries with a sparse grid of small cells. The constructor files each
 * triangle under the cells that its bounding box touches; a cast then walks along the ray, looks
 * up the cells near each step and runs the exact test on the triangles found there. The grid holds
 * pointers into the surface's triangle list, so that list must not be changed or moved while the
 * caster is in use.
 */
#include "ray_caster.h"

namespace People {
namespace {

constexpr float CellSize = 0.008f;  // metres

/// Visits the key of each grid cell that the box touches.
template <class Visit>
void ForEachCell(glm::vec3 low, glm::vec3 high, Visit visit) {
    constexpr int Bits = 10;
    constexpr float Middle = 1 << (Bits - 1);
    // The shift makes positions positive before they are cut to whole numbers, so that cutting
    // rounds down on both sides of zero: -0.003 m falls in cell 511 and 0.003 m in cell 512. Ten
    // bits an axis give distinct keys from -4.096 m to just under 4.096 m.
    const glm::ivec3 first(low / CellSize + Middle);
    const glm::ivec3 last(high / CellSize + Middle);
    for (int x = first.x; x <= last.x; ++x) {
        for (int y = first.y; y <= last.y; ++y) {
            for (int z = first.z; z <= last.z; ++z) visit(uint32_t((x << Bits | y) << Bits | z));
        }
    }
}

}  // namespace

RayCaster::RayCaster(const Surface& surface) : _surface(surface) {
    const Points& points = surface.points;
    for (const auto& triangle : surface.triangles) {
        const auto [a, b, c] = triangle.points;
        // The box may touch cells that the triangle itself misses. That costs extra tests but
        // gives no false hits, as Intersect decides.
        ForEachCell(glm::min(points[a], glm::min(points[b], points[c])),
                    glm::max(points[a], glm::max(points[b], points[c])),
                    [&](uint32_t key) { _cells[key].push_back(&triangle); });
    }
}

std::optional<RayCaster::Hit> RayCaster::Cast(glm::vec3 origin, glm::vec3 direction, float reach) const {
    std::optional<Hit> nearest;
    // Each hit shortens the reach, which also ends the walk. A hit at 0.02 found in the first step
    // still lets the steps at 0.008 and 0.016 run, since a nearer triangle may be filed there.
    for (float travelled = 0; travelled < reach; travelled += CellSize) {
        const glm::vec3 from = origin + direction * travelled;
        const glm::vec3 to = from + direction * CellSize;
        ForEachCell(glm::min(from, to), glm::max(from, to), [&](uint32_t key) {
            const auto cell = _cells.find(key);
            if (cell == _cells.end()) return;
            for (const Triangle* triangle : cell->second) {
                const auto hit = Intersect(*triangle, origin, direction);
                // A triangle filed in several cells is met again at the same distance, and is
                // skipped here.
                if (!hit || hit->distance >= reach) continue;
                nearest = hit;
                reach = hit->distance;
            }
        });
    }
    return nearest;
}

std::optional<RayCaster::Hit> RayCaster::Intersect(const Triangle& triangle, glm::vec3 origin,
                                                   glm::vec3 direction) const {
    const glm::vec3 corner = _surface.points[triangle.points[0]];
    const glm::vec3 first = _surface.points[triangle.points[1]] - corner;
    const glm::vec3 second = _surface.points[triangle.points[2]] - corner;
    const glm::vec3 across = glm::cross(direction, second);
    const float determinant = glm::dot(first, across);
    // Zero when the ray runs parallel to the triangle's plane or the triangle has no area; it also
    // guards the divisions below.
    if (determinant == 0) return std::nullopt;

    const glm::vec3 along = glm::cross(origin - corner, first);
    const float u = glm::dot(origin - corner, across) / determinant;
    const float v = glm::dot(direction, along) / determinant;
    const float distance = glm::dot(second, along) / determinant;
    if (u < 0 || v < 0 || u + v > 1 || distance < 0) return std::nullopt;
    // The weights follow the corner order: u 0.2 and v 0.3 give 0.5, 0.2 and 0.3. The determinant
    // is negative when the ray runs along the normal.
    return Hit{{&triangle, {1 - u - v, u, v}}, distance, determinant < 0};
}

}  // namespace People
