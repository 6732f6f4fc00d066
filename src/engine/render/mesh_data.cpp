#include "engine/render/mesh_data.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace Mirrorling {
namespace {

/// Split vertices whose faces meet at more than 60 degrees are a real edge, or the two sides of one sheet.
constexpr float kSmoothSeamCosine = 0.5f;
constexpr std::ptrdiff_t kLargestSeamGroup = 64;

Vec3 NormalizedOr(Vec3 direction, Vec3 fallback) {
    const float length = glm::length(direction);
    return length > 1e-18f && std::isfinite(length) ? direction / length : fallback;
}

void AddDeltas(const std::vector<Vec3>& deltas, float amount, std::vector<Vec3>& values) {
    if (deltas.size() != values.size()) return;
    for (std::size_t i = 0; i < deltas.size(); ++i) values[i] += deltas[i] * amount;
}

}  // namespace

Bounds MeshData::ComputeBounds() const {
    if (positions.empty()) return {};
    Bounds bounds{positions[0], positions[0]};
    for (Vec3 position : positions) bounds.Include(position);
    return bounds;
}

void MeshData::RecalculateNormals() {
    std::vector<Vec3> own(positions.size());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec3 first = positions.at(triangles[i]);
        const Vec3 face = glm::cross(positions.at(triangles[i + 1]) - first, positions.at(triangles[i + 2]) - first);
        for (int corner = 0; corner < 3; ++corner) own[triangles[i + corner]] += face;
    }
    for (Vec3& normal : own) normal = NormalizedOr(normal, Vec3(0));

    const auto place = [&](std::uint32_t vertex) {
        const auto bits = [&](int axis) { return std::bit_cast<std::uint32_t>(positions[vertex][axis] + 0.0f); };
        return std::array{bits(0), bits(1), bits(2)};  // adding zero has made -0 and 0 one place
    };
    std::vector<std::uint32_t> byPlace(positions.size());
    std::iota(byPlace.begin(), byPlace.end(), 0);
    std::ranges::sort(byPlace, {}, place);

    normals.resize(positions.size());
    for (auto group = byPlace.begin(); group != byPlace.end();) {
        const auto limit = group + std::min(kLargestSeamGroup, byPlace.end() - group);
        const auto end = std::find_if(group, limit, [&](std::uint32_t other) { return place(other) != place(*group); });
        for (auto vertex = group; vertex != end; ++vertex) {
            Vec3 sum;
            for (auto twin = group; twin != end; ++twin) {
                if (glm::dot(own[*vertex], own[*twin]) > kSmoothSeamCosine) sum += own[*twin];
            }
            normals[*vertex] = NormalizedOr(sum, kUp);
        }
        group = end;
    }
}

void MeshData::RecalculateTangents() {
    tangents.clear();
    if (normals.size() != positions.size() || uv.size() != positions.size()) return;

    std::vector<Vec3> alongU(positions.size()), alongV(positions.size());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        const Vec3 edge1 = positions.at(b) - positions.at(a), edge2 = positions.at(c) - positions[a];
        const Vec2 step1 = uv[b] - uv[a], step2 = uv[c] - uv[a];
        const float side = glm::sign(step1.x * step2.y - step2.x * step1.y);
        for (std::uint32_t vertex : {a, b, c}) {
            alongU[vertex] += (edge1 * step2.y - edge2 * step1.y) * side;
            alongV[vertex] += (edge2 * step1.x - edge1 * step2.x) * side;
        }
    }
    tangents.reserve(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vec3 tangent = NormalizedOr(alongU[i] - normals[i] * glm::dot(normals[i], alongU[i]), kRight);
        tangents.emplace_back(tangent, glm::dot(glm::cross(normals[i], tangent), alongV[i]) < 0 ? -1 : 1);
    }
}

int MeshData::BlendShapeIndex(std::string_view name) const {
    const auto shape = std::ranges::find(blendShapes, name, &BlendShape::name);
    return shape == blendShapes.end() ? -1 : static_cast<int>(shape - blendShapes.begin());
}

void MeshData::AddBlendShapeFrame(std::string_view name, BlendShapeFrame frame) {
    const int index = BlendShapeIndex(name);
    auto& frames = (index < 0 ? blendShapes.emplace_back(std::string(name)) : blendShapes[index]).frames;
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
    const auto upper = std::ranges::lower_bound(frames.begin(), frames.end() - 1, weight, {}, &BlendShapeFrame::weight);
    const float lowerWeight = upper == frames.begin() ? 0 : (upper - 1)->weight;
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
        if (std::size_t{part.firstIndex} + part.indexCount > triangles.size()) return "a sub-mesh is out of range";
    }
    for (const BoneWeight& weight : boneWeights) {
        if (std::ranges::max(weight.bones) >= kMaxBones) return "a bone index is out of range";
    }
    return {};
}

}  // namespace Mirrorling
