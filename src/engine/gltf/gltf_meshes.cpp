/*
 * Joins the triangle primitives of one glTF mesh into a single vertex list with one submesh each,
 * and converts them to the engine's space by negating x. That mirroring has to reach everything
 * alike: positions, normals, tangents, morph deltas, bind poses and the winding of the triangles.
 * ReadGltfMesh takes each primitive in turn, appends its vertices, then its indices, which are
 * shifted to where those vertices start. Normals, tangents, bind poses and blend shape names
 * follow once all primitives are in.
 */
#include "engine/gltf/gltf_meshes.h"

#include <algorithm>
#include <numeric>

namespace Mirrorling {
namespace {

using namespace GltfJson;

// glTF's numbers, here 4, 5 and 6. The lower ones are points and lines.
enum PrimitiveMode : std::size_t { kTriangles = 4, kTriangleStrip, kTriangleFan };

// Negating one axis turns a right-handed space into a left-handed one. Applied twice, it cancels
// out.
constexpr Vec3 kMirror{-1, 1, 1};
// The file's weights take 1 as full, so 0.5 becomes 50.
constexpr float kFullBlendWeight = 100;

std::vector<Vec3> ReadMirrored(GltfAccessors& accessors, const Json& owner, const char* key) {
    std::vector<Vec3> values = accessors.Read<Vec3>(owner, key);
    for (Vec3& value : values) value *= kMirror;
    return values;
}

// In the file v runs down from the top of the picture; here it runs up.
std::vector<Vec2> ReadUv(GltfAccessors& accessors, const Json& attributes, const char* key) {
    std::vector<Vec2> values = accessors.Read<Vec2>(attributes, key);
    for (Vec2& value : values) value.y = 1 - value.y;
    return values;
}

std::vector<Vec4> ReadColors(GltfAccessors& accessors, const Json& attributes) {
    // The width is asked for only when the attribute exists. Colours of three components take the
    // way below and get an alpha of 1.
    if (!attributes.contains("COLOR_0") || accessors.Width(attributes, "COLOR_0") == 4) {
        return accessors.Read<Vec4>(attributes, "COLOR_0");
    }
    std::vector<Vec4> colors;
    for (Vec3 color : accessors.Read<Vec3>(attributes, "COLOR_0")) colors.emplace_back(color, 1);
    return colors;
}

std::vector<BoneWeight> ReadBoneWeights(GltfAccessors& accessors, const Json& attributes, std::size_t boneCount) {
    const auto joints = accessors.Read<glm::uvec4, std::uint32_t>(attributes, "JOINTS_0");
    const auto weights = accessors.Read<Vec4>(attributes, "WEIGHTS_0");
    if (joints.size() != weights.size()) Refuse("The joints and weights of a mesh differ in length");

    std::vector<BoneWeight> result(joints.size());
    for (std::size_t i = 0; i < result.size(); ++i) {
        const float sum = glm::dot(weights[i], Vec4(1));
        // Weights are scaled to a sum of 1: (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0). A vertex
        // without any weight follows its first joint entirely.
        result[i].weights = sum > 0 ? weights[i] / sum : Vec4(1, 0, 0, 0);
        for (int k = 0; k < 4; ++k) {
            // Checked for all four joints, even those whose weight is 0.
            if (joints[i][k] >= boneCount) Refuse("A vertex names the joint {}, which is out of range", joints[i][k]);
            result[i].bones[k] = joints[i][k];
        }
    }
    return result;
}

/// The vertices and blend shapes of one primitive.
MeshData ReadVertices(GltfAccessors& accessors, const Json& primitive, std::size_t boneCount) {
    const Json& attributes = ObjectAt(primitive, "attributes");
    MeshData part;
    part.positions = ReadMirrored(accessors, attributes, "POSITION");
    if (part.positions.empty()) Refuse("A primitive has no positions");
    part.normals = ReadMirrored(accessors, attributes, "NORMAL");
    part.tangents = accessors.Read<Vec4>(attributes, "TANGENT");
    // Mirroring also reverses the cross product of normal and tangent, so w changes sign to keep
    // the bitangent right: (1, 0, 0, 1) becomes (-1, 0, 0, -1).
    for (Vec4& tangent : part.tangents) tangent *= Vec4(kMirror, -1);
    part.uv = ReadUv(accessors, attributes, "TEXCOORD_0");
    part.uv2 = ReadUv(accessors, attributes, "TEXCOORD_1");
    part.colors = ReadColors(accessors, attributes);
    // Without a skin there are no bones to name, and joints and weights in the file are ignored.
    if (boneCount > 0) part.boneWeights = ReadBoneWeights(accessors, attributes, boneCount);
    if (const std::string fault = part.FindFault(); !fault.empty()) Refuse("A primitive is unsound: {}", fault);

    for (const Json& target : ArrayAt(primitive, "targets")) {
        // Each target becomes a blend shape with one frame at full weight. Deltas are mirrored
        // like the vectors they are added to; those of tangents have no w.
        BlendShapeFrame frame{kFullBlendWeight, ReadMirrored(accessors, target, "POSITION"),
                              ReadMirrored(accessors, target, "NORMAL"), ReadMirrored(accessors, target, "TANGENT")};
        for (const auto* deltas : {&frame.deltaPositions, &frame.deltaNormals, &frame.deltaTangents}) {
            // A target may leave out a list, but one that is there needs an entry for each vertex.
            if (!deltas->empty() && deltas->size() != part.positions.size()) Refuse("A morph target is unsound");
        }
        part.blendShapes.emplace_back().frames.push_back(std::move(frame));
    }
    return part;
}

/// Appends one list of a primitive to that of the mesh. Where only one of them has it, the other is padded.
template <class T>
void AppendList(GltfAccessors& accessors, std::vector<T>& list, std::vector<T>& more, std::size_t first,
                std::size_t total, const T& padding = {}) {
    // A list that neither has stays empty; any other ends with `total` entries. With 4 vertices
    // before and 3 new ones, a list that only the new part has gets 4 paddings in front, and one
    // that only the mesh has gets 3 behind.
    if (list.empty() && more.empty()) return;
    // Counts the padding alone, in the first of these cases 7 - 0 - 3 = 4 entries.
    accessors.Reserve((total - list.size() - more.size()) * sizeof(T));
    list.resize(first, padding);
    list.insert(list.end(), more.begin(), more.end());
    list.resize(total, padding);
}

void AppendVertices(GltfAccessors& accessors, MeshData& mesh, MeshData part) {
    // The first primitive is taken over whole, with its blend shapes, so nothing needs padding
    // yet.
    if (mesh.positions.empty()) {
        mesh = std::move(part);
        return;
    }
    // Shapes are joined by their place in the list, so the counts must agree.
    if (part.blendShapes.size() != mesh.blendShapes.size()) Refuse("A mesh's primitives differ in their morph targets");
    // Both are fixed before the positions grow, as every later list is measured by them.
    const std::size_t first = mesh.positions.size(), total = first + part.positions.size();
    const auto append = [&](auto& list, auto& more, auto... padding) {
        AppendList(accessors, list, more, first, total, padding...);
    };
    append(mesh.positions, part.positions);
    append(mesh.normals, part.normals);
    // The paddings are neutral values: a unit tangent, and further down white and full weight on
    // the first bone.
    append(mesh.tangents, part.tangents, Vec4(kRight, 1));
    append(mesh.uv, part.uv);
    append(mesh.uv2, part.uv2);
    append(mesh.colors, part.colors, Vec4(1));
    append(mesh.boneWeights, part.boneWeights, BoneWeight{.weights = {1, 0, 0, 0}});
    for (std::size_t shape = 0; shape < mesh.blendShapes.size(); ++shape) {
        // ReadVertices gives each shape exactly one frame.
        BlendShapeFrame &frame = mesh.blendShapes[shape].frames[0], &more = part.blendShapes[shape].frames[0];
        append(frame.deltaPositions, more.deltaPositions);
        append(frame.deltaNormals, more.deltaNormals);
        append(frame.deltaTangents, more.deltaTangents);
    }
}

/// The primitive's vertices are those of the mesh from `firstVertex` on.
void AppendTriangles(GltfAccessors& accessors, const Json& primitive, std::uint32_t firstVertex, MeshData& mesh) {
    const std::size_t vertexCount = mesh.positions.size() - firstVertex;
    auto indices = accessors.Read<std::uint32_t, std::uint32_t>(primitive, "indices");
    // Without indices the vertices are used in order: 0, 1, 2 and so on.
    if (!primitive.contains("indices")) {
        accessors.Reserve(vertexCount * sizeof(std::uint32_t));
        indices.resize(vertexCount);
        std::iota(indices.begin(), indices.end(), 0);
    }
    // Compared with the primitive's own vertices, before `firstVertex` is added, so no index can
    // reach into another primitive.
    if (!indices.empty() && std::ranges::max(indices) >= vertexCount) Refuse("A vertex index is out of range");
    const std::size_t mode = SizeAt(primitive, "mode", kTriangles);
    if (mode == kTriangles && indices.size() % 3 != 0) Refuse("A primitive ends in the middle of a triangle");

    const auto firstIndex = static_cast<std::uint32_t>(mesh.triangles.size());
    // A list moves on by three indices, a strip or fan by one, so 5 indices of a strip give 3
    // triangles. Adding 2 to `i`, where subtracting it from the size could wrap around, copes with
    // fewer than 3.
    for (std::size_t i = 0; i + 2 < indices.size(); i += mode == kTriangles ? 3 : 1) {
        std::uint32_t a = indices[mode == kTriangleFan ? 0 : i], b = indices[i + 1], c = indices[i + 2];
        // Every second triangle of a strip runs the other way round, and this swap evens it out.
        if (mode == kTriangleStrip && i % 2 == 1) std::swap(b, c);
        // The last two corners change places because mirroring reverses the winding. The strip 0 1
        // 2 3 gives 0 2 1 and 1 2 3.
        for (std::uint32_t corner : {a, c, b}) mesh.triangles.push_back(firstVertex + corner);
    }
    // Added even when there are no triangles, so that submeshes and materials stay in step.
    mesh.subMeshes.push_back({firstIndex, static_cast<std::uint32_t>(mesh.triangles.size()) - firstIndex});
}

std::vector<Mat4> ReadBindPoses(GltfAccessors& accessors, const Json& skin, std::size_t boneCount) {
    if (!skin.contains("inverseBindMatrices")) return std::vector(boneCount, Mat4(1));
    std::vector<Mat4> poses = accessors.Read<Mat4>(skin, "inverseBindMatrices");
    if (poses.size() < boneCount) Refuse("A skin has fewer bind matrices than joints");
    // Surplus matrices are dropped, which leaves one for each joint.
    poses.resize(boneCount);
    const Mat4 mirror = glm::scale(Mat4(1), kMirror);
    // Mirrors the input back to the file's space, applies the pose and mirrors the result. A
    // translation of (1, 2, 3) becomes (-1, 2, 3).
    for (Mat4& pose : poses) pose = mirror * pose * mirror;
    return poses;
}

void NameBlendShapes(const Json& source, MeshData& mesh) {
    // Extras are free-form, so anything unexpected in them is no fault.
    const Json::json_pointer path("/extras/targetNames");
    const Json* names = source.contains(path) && source[path].is_array() ? &source[path] : nullptr;
    for (std::size_t i = 0; i < mesh.blendShapes.size(); ++i) {
        const bool isNamed = names && i < names->size() && (*names)[i].is_string();
        // Shapes without a usable name get their index: one name "smile" for two shapes gives
        // "smile" and "1".
        mesh.blendShapes[i].name = isNamed ? (*names)[i].get<std::string>() : std::to_string(i);
    }
}

// Compares the accessor indices in the JSON, not the vertices themselves. Equal ones mean that the
// same data would be read again.
bool SharesVertices(const Json& primitive, const Json& other) {
    return ObjectAt(primitive, "attributes") == ObjectAt(other, "attributes") &&
           ArrayAt(primitive, "targets") == ArrayAt(other, "targets");
}

}  // namespace

// The caller must pass a mesh index that is in its list, and a skin index that is too or is
// negative for no skin. The bone check and the bind poses depend on the skin, so the result
// belongs to this pair.
GltfMesh ReadGltfMesh(const Json& root, GltfAccessors& accessors, int meshIndex, int skinIndex) {
    const Json& source = ArrayAt(root, "meshes")[meshIndex];
    const Json* skin = skinIndex < 0 ? nullptr : &ArrayAt(root, "skins")[skinIndex];
    const Json& materials = ArrayAt(root, "materials");

    GltfMesh mesh{.name = TextAt(source, "name")};
    if (skin) {
        const std::size_t nodeCount = ArrayAt(root, "nodes").size();
        mesh.joints = IndicesAt(*skin, "joints", nodeCount);
        mesh.skeletonRoot = IndexAt(*skin, "skeleton", nodeCount);
        if (mesh.joints.empty() || mesh.joints.size() > kMaxBones) Refuse("A skin has {} joints", mesh.joints.size());
    }

    bool lacksNormals = false, lacksTangents = false;
    const Json* previous = nullptr;
    std::uint32_t firstVertex = 0;
    for (const Json& primitive : ArrayAt(source, "primitives")) {
        const std::size_t mode = SizeAt(primitive, "mode", kTriangles);
        if (mode > kTriangleFan) Refuse("A primitive has the unknown mode {}", mode);
        // Points and lines are left out together with their material, so materials keep matching
        // the submeshes.
        if (mode < kTriangles) continue;

        // Only the triangle primitive just before is compared. If it has the same vertices,
        // `firstVertex` still points at them and only triangles are added.
        if (!previous || !SharesVertices(primitive, *previous)) {
            firstVertex = mesh.data.positions.size();
            AppendVertices(accessors, mesh.data, ReadVertices(accessors, primitive, mesh.joints.size()));
        }
        previous = &primitive;
        AppendTriangles(accessors, primitive, firstVertex, mesh.data);

        const int material = mesh.materials.emplace_back(IndexAt(primitive, "material", materials.size()));
        const Json& attributes = ObjectAt(primitive, "attributes");
        lacksNormals |= !attributes.contains("NORMAL");
        // Tangents matter only to a material with a normal map, so their absence elsewhere costs
        // nothing.
        lacksTangents |=
            !attributes.contains("TANGENT") && material >= 0 && materials[material].contains("normalTexture");
    }
    // One primitive without normals is enough to have them worked out for the joined mesh. They
    // come before the tangents, which build on them.
    if (lacksNormals) mesh.data.RecalculateNormals();
    if (lacksTangents) mesh.data.RecalculateTangents();
    if (skin) mesh.data.bindPoses = ReadBindPoses(accessors, *skin, mesh.joints.size());

    NameBlendShapes(source, mesh.data);
    mesh.blendWeights = NumbersAt(source, "weights");
    // Missing weights become 0 and surplus ones are dropped: [0.5] for two shapes ends as 50 and
    // 0. A mesh with shapes therefore has weights even if the file gives none, which is what
    // AddRenderer goes by.
    mesh.blendWeights.resize(mesh.data.blendShapes.size());
    for (float& weight : mesh.blendWeights) weight *= kFullBlendWeight;
    return mesh;
}

}  // namespace Mirrorling
