/*
 * Turns the node list of a glTF model into GltfNode records, mirrored along x, and gathers the
 * meshes that they use. ReadGltfNodes appends the nodes in source order, so that the indices in
 * the children lists and in the scene's roots fit document.nodes. ReadMainScene runs last, since
 * it needs the finished list to check that the nodes form trees. The checks count on Refuse not
 * returning.
 */
#include "engine/gltf/gltf_nodes.h"

#include <glm/gtc/type_ptr.hpp>
#include <map>

#include "engine/gltf/gltf_meshes.h"

namespace Mirrorling {
namespace {

using namespace GltfJson;

constexpr std::size_t kMostNodes = 20'000;
constexpr int kDeepestNode = 256;

// The columns' lengths are the scale. A rotation can't hold a reflection, so a negative
// determinant is put into the x scale. A diagonal of (2, 3, -4) has determinant -24 and gives the
// scale (-2, 3, 4), with a half turn about y as the rotation.
void Decompose(const Mat4& matrix, GltfNode& node) {
    Mat3 axes(matrix);
    node.position = matrix[3];
    node.scale = {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
    if (glm::determinant(axes) < 0) node.scale.x = -node.scale.x;
    // A flat matrix has no unique rotation, and the division below would be by zero, so the node
    // keeps the rotation it came with.
    if (node.scale.x * node.scale.y * node.scale.z == 0) return;
    for (int axis = 0; axis < 3; ++axis) axes[axis] /= node.scale[axis];
    node.rotation = glm::quat_cast(axes);
}

void ReadPose(const Json& source, GltfNode& node) {
    if (source.contains("matrix")) {
        const std::vector<float> numbers = NumbersAt(source, "matrix");
        // make_mat4 reads 16 floats whatever the vector holds, so the count is checked first.
        if (numbers.size() != 16) Refuse("A node's matrix must have 16 numbers");
        Decompose(glm::make_mat4(numbers.data()), node);
    } else {
        const Vec4 rotation = VectorAt(source, "rotation", Vec4(0, 0, 0, 1));
        node.position = VectorAt(source, "translation", Vec3(0));
        // The file stores x, y, z, w, while the constructor takes w first.
        node.rotation = Quat(rotation.w, rotation.x, rotation.y, rotation.z);
        node.scale = VectorAt(source, "scale", Vec3(1));
    }
    // Mirroring along x negates the position's x and the rotation's y and z; the scale stays as it
    // is. A quarter turn about y thus becomes a quarter turn the other way, and a turn about x is
    // unchanged.
    node.position.x = -node.position.x;
    node.rotation = glm::normalize(Quat(node.rotation.w, node.rotation.x, -node.rotation.y, -node.rotation.z));
}

/// Checks that the nodes form trees, and returns each node's parent.
std::vector<int> FindParents(const std::vector<GltfNode>& nodes) {
    std::vector<int> parents(nodes.size(), -1);
    for (std::size_t node = 0; node < nodes.size(); ++node) {
        for (int child : nodes[node].children) {
            // The exchange returns the parent recorded before, so a child listed twice by the same
            // node is refused too.
            if (std::exchange(parents[child], node) >= 0) Refuse("The node {} has more than one parent", child);
        }
    }
    // With one parent at most, each walk upwards is a single chain. A cycle never reaches -1, so
    // the depth limit is also what ends it. A node may have up to 256 ancestors.
    for (int ancestor : parents) {
        for (int depth = 0; ancestor >= 0; ancestor = parents[ancestor]) {
            if (++depth > kDeepestNode) Refuse("The nodes form a cycle or are nested too deeply");
        }
    }
    return parents;
}

void ReadMainScene(const Json& root, GltfDocument& document) {
    const Json& scenes = ArrayAt(root, "scenes");
    if (scenes.empty()) Refuse("The model has no scene");
    // A negative index, for a model that names no main scene, selects the first one.
    const Json& scene = scenes[std::max(0, IndexAt(root, "scene", scenes.size()))];
    document.sceneName = TextAt(scene, "name", "Scene");
    document.roots = IndicesAt(scene, "nodes", document.nodes.size());

    const std::vector<int> parents = FindParents(document.nodes);
    std::vector<bool> listed(parents.size());
    for (int node : document.roots) {
        if (parents[node] >= 0 || listed[node]) Refuse("The scene lists the node {} more than once", node);
        listed[node] = true;
    }
}

}  // namespace

void ReadGltfNodes(const Json& root, GltfAccessors& accessors, GltfDocument& document) {
    const Json& sources = ArrayAt(root, "nodes");
    if (sources.size() > kMostNodes) Refuse("The model has too many nodes");

    std::map<std::pair<int, int>, int> meshByMeshAndSkin;
    for (const Json& source : sources) {
        GltfNode node{.name = TextAt(source, "name"), .children = IndicesAt(source, "children", sources.size())};
        ReadPose(source, node);
        const int mesh = IndexAt(source, "mesh", ArrayAt(root, "meshes").size());
        const int skin = IndexAt(source, "skin", ArrayAt(root, "skins").size());
        if (mesh >= 0) {
            // A mesh is read once for each skin it is used with. Nodes with (0, -1), (0, -1) and
            // (0, 2) get the meshes 0, 0 and 1. The size is taken before the push, so it is the
            // new mesh's index.
            const auto [entry, isNew] = meshByMeshAndSkin.try_emplace({mesh, skin}, document.meshes.size());
            if (isNew) document.meshes.push_back(ReadGltfMesh(root, accessors, mesh, skin));
            node.mesh = entry->second;
            if (node.name.empty()) node.name = document.meshes[node.mesh].name;
        }
        // The node is not in the list yet, so the size is its own index.
        if (node.name.empty()) node.name = fmt::format("Node-{}", document.nodes.size());
        document.nodes.push_back(std::move(node));
    }
    ReadMainScene(root, document);
}

}  // namespace Mirrorling
