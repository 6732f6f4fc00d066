/*
 * Computes bounds, normals, tangents and blend shapes on plain vertex lists, and checks that the
 * lists fit together before they are drawn. Normals are summed per face and then averaged across
 * vertices that share a place, which a hash table finds. Tangents build on finished normals and
 * texture coordinates, so they have to be recalculated after them.
 */
#include "engine/render/mesh_data.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace Mirrorling {
namespace {

/// Split vertices whose faces meet at more than 60 degrees are a real edge, or the two sides of one sheet.
constexpr float kSmoothSeamCosine = 0.5f;
// Each member of a group is compared with every other, so this bounds the work for one group. A
// place with more vertices is handled in several groups, each starting with the first vertex
// again.
constexpr std::size_t kLargestSeamGroup = 64;

// Returns the fallback for zero, infinite and NaN lengths; NaN fails the first comparison.
Vec3 NormalizedOr(Vec3 direction, Vec3 fallback) {
    const float length = glm::length(direction);
    return length > 1e-18f && std::isfinite(length) ? direction * (1 / length) : fallback;
}

void RequireIndicesInRange(const MeshData& mesh) {
    std::uint32_t largest = 0;
    for (std::uint32_t index : mesh.triangles) largest = std::max(largest, index);
    if (!mesh.triangles.empty() && largest >= mesh.positions.size())
        throw std::out_of_range("A mesh index is out of range");
}

/// For each vertex that lies exactly on an earlier one: the first vertex there, and itself. Sorted.
std::vector<std::pair<std::uint32_t, std::uint32_t>> FindTwins(const std::vector<Vec3>& positions) {
    constexpr std::uint32_t kFree = ~0u;
    constexpr int kMostProbes = 32;  // keeps a mesh that was made to collide from taking quadratic time
    // A power of two lets a mask replace the modulo, and a third full at most keeps the probes
    // short: 100 vertices get 512 cells.
    std::vector<std::uint32_t> table(std::bit_ceil(positions.size() * 3), kFree);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> twins;
    for (std::uint32_t vertex = 0; vertex < positions.size(); ++vertex) {
        const Vec3 place = positions[vertex];
        std::uint64_t hash = 0;
        // Adding zero makes -0 and 0 one place.
        for (int axis = 0; axis < 3; ++axis)
            hash = (hash + std::bit_cast<std::uint32_t>(place[axis] + 0.0f)) * 0x9E3779B97F4A7C15;
        // Starts from the hash's upper bits, which the multiplication mixes best, and walks on to
        // the next cell. A vertex that meets 32 cells of other places gets no twin and so keeps
        // its own normal.
        for (int probe = 0; probe < kMostProbes; ++probe) {
            std::uint32_t& first = table[((hash >> 40) + probe) & (table.size() - 1)];
            if (first == kFree) {
                first = vertex;
                break;
            }
            if (positions[first] == place) {
                twins.emplace_back(first, vertex);
                break;
            }
        }
    }
    // Puts the twins of one vertex next to each other, which SmoothSeams relies on to form its
    // groups.
    std::ranges::sort(twins);
    return twins;
}

/// Gives each vertex the mean of the normals at its place that are like its own.
void SmoothSeams(const std::vector<Vec3>& positions, std::vector<Vec3>& normals) {
    const auto twins = FindTwins(positions);
    std::vector<std::pair<std::uint32_t, Vec3>> group;
    for (auto twin = twins.begin(); twin != twins.end();) {
        const std::uint32_t first = twin->first;
        // The group holds copies, so that the means written below don't feed into those of its
        // later members.
        group = {{first, normals[first]}};
        for (; twin != twins.end() && twin->first == first && group.size() < kLargestSeamGroup; ++twin) {
            group.emplace_back(twin->second, normals[twin->second]);
        }
        for (const auto& [vertex, own] : group) {
            Vec3 sum;
            for (const auto& other : group) {
                // Normals 40 degrees apart (cosine 0.77) blend, while those of a cube's edge
                // (cosine 0) stay apart. A zero normal matches nothing, not even itself, and
                // remains zero.
                if (glm::dot(own, other.second) > kSmoothSeamCosine) sum += other.second;
            }
            normals[vertex] = NormalizedOr(sum, Vec3(0));
        }
    }
}

void AddDeltas(const std::vector<Vec3>& deltas, float amount, std::vector<Vec3>& values) {
    // Also the way out for a frame without normals, whose list is empty.
    if (deltas.size() != values.size()) return;
    for (std::size_t i = 0; i < deltas.size(); ++i) values[i] += deltas[i] * amount;
}

}  // namespace

Bounds MeshData::ComputeBounds() const {
    if (positions.empty()) return {};
    // Starts at a vertex, since starting at zero would draw the origin into the bounds.
    Bounds bounds{positions[0], positions[0]};
    for (Vec3 position : positions) bounds.Include(position);
    return bounds;
}

void MeshData::RecalculateNormals() {
    RequireIndicesInRange(*this);
    normals.assign(positions.size(), Vec3(0));
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Left at its full length, which is twice the triangle's area, so that large faces weigh
        // more in the sum.
        const Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vec3& normal : normals) normal = NormalizedOr(normal, Vec3(0));
    SmoothSeams(positions, normals);
    // Comes last: an earlier replacement would let vertices without a face pull the normals at
    // their place upwards.
    std::ranges::replace(normals, Vec3(0), kUp);
}

void MeshData::RecalculateTangents() {
    // Cleared before the check, so that missing input leaves no outdated tangents behind.
    tangents.clear();
    if (normals.size() != positions.size() || uv.size() != positions.size()) return;
    RequireIndicesInRange(*this);

    // The direction of rising u, and in w a vote for the side on which v rises.
    tangents.resize(positions.size(), Vec4(0));
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        const Vec3 edge1 = positions[b] - positions[a], edge2 = positions[c] - positions[a];
        const Vec2 step1 = uv[b] - uv[a], step2 = uv[c] - uv[a];
        const float area = step1.x * step2.y - step2.x * step1.y;
        // Such a triangle has no extent in texture space, so it gives no direction.
        if (area == 0) continue;
        // The sign turns the direction round for mirrored coordinates. Leaving out the division by
        // the area makes larger faces count for more, and w adds up signed areas, so the larger
        // side wins the vote.
        const Vec4 face((edge1 * step2.y - edge2 * step1.y) * std::copysign(1.0f, area), area);
        tangents[a] += face;
        tangents[b] += face;
        tangents[c] += face;
    }
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vec3 alongU = tangents[i];
        // Removes the part along the normal to make the tangent perpendicular to it. A vertex that
        // no face contributed to gets kRight and a w of 1.
        tangents[i] = {NormalizedOr(alongU - normals[i] * glm::dot(normals[i], alongU), kRight),
                       tangents[i].w < 0 ? -1 : 1};
    }
}

int MeshData::BlendShapeIndex(std::string_view name) const {
    const auto shape = std::ranges::find(blendShapes, name, &BlendShape::name);
    return shape == blendShapes.end() ? -1 : static_cast<int>(shape - blendShapes.begin());
}

void MeshData::AddBlendShapeFrame(std::string_view name, BlendShapeFrame frame) {
    const int index = BlendShapeIndex(name);
    auto& frames = (index < 0 ? blendShapes.emplace_back(std::string(name)) : blendShapes[index]).frames;
    // Inserting at the lower bound keeps the frames sorted, as the search in ApplyBlendShape
    // needs; a frame of equal weight is replaced.
    const auto place = std::ranges::lower_bound(frames, frame.weight, {}, &BlendShapeFrame::weight);
    if (place != frames.end() && place->weight == frame.weight) {
        *place = std::move(frame);
    } else {
        frames.insert(place, std::move(frame));
    }
}

void MeshData::ApplyBlendShape(std::size_t shape, float weight, std::vector<Vec3>& toPositions,
                               std::vector<Vec3>& toNormals) const {
    const auto& frames = blendShapes.at(shape).frames;
    if (frames.empty() || weight == 0) return;
    const auto add = [&](const BlendShapeFrame& frame, float amount) {
        AddDeltas(frame.deltaPositions, amount, toPositions);
        AddDeltas(frame.deltaNormals, amount, toNormals);
    };
    // The last frame is left out of the search, so a greater weight still finds it and
    // extrapolates. With frames at 50 and 100, a weight of 75 adds half of each, 25 adds half of
    // the first, and 150 gives t = 2, so minus the first plus twice the second.
    const auto upper = std::ranges::lower_bound(frames.begin(), frames.end() - 1, weight, {}, &BlendShapeFrame::weight);
    const float lowerWeight = upper == frames.begin() ? 0 : (upper - 1)->weight;
    // Avoids a division by zero, as with a first frame at weight 0.
    if (upper->weight == lowerWeight) return;
    const float t = (weight - lowerWeight) / (upper->weight - lowerWeight);
    if (upper != frames.begin()) add(*(upper - 1), 1 - t);
    add(*upper, t);
}

std::string MeshData::FindFault() const {
    for (std::size_t size :
         {normals.size(), tangents.size(), uv.size(), uv2.size(), colors.size(), boneWeights.size()}) {
        if (size != 0 && size != positions.size()) return "its vertex lists differ in length";
    }
    if (triangles.size() % 3 != 0) return "its index count is not a multiple of three";
    if (!triangles.empty() && std::ranges::max(triangles) >= positions.size()) return "an index is out of range";
    for (const SubMesh& part : subMeshes) {
        // Widened before adding, because a 32-bit sum could wrap round and pass the test.
        if (std::size_t{part.firstIndex} + part.indexCount > triangles.size()) return "a sub-mesh is out of range";
    }
    for (const BoneWeight& weight : boneWeights) {
        if (std::ranges::max(weight.bones) >= kMaxBones) return "a bone index is out of range";
    }
    return {};
}

}  // namespace Mirrorling
