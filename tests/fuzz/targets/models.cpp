// A glTF model, through import and rig building to a posed mesh. An input is a .glb file, or its JSON and its buffer as
// two parts, whose lengths a mutation may then change freely.

#include "avatars/rig/avatar_utils.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/humanoid_avatar.h"
#include "engine/content/asset_library.h"
#include "engine/gltf/gltf_import.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "fuzz/targets/small_run.h"
#include "support/model_builder.h"
#include "support/test_skeleton.h"

namespace Mirrorling::Fuzz {
namespace {

using nlohmann::json;

// Hangs the test skeleton's bones below the builder's first node, under the names that the rig
// code looks for, so that this seed gets as far as building a humanoid avatar.
ModelBuilder Humanoid() {
    std::map<std::string, std::string> modelNames;
    // Turns the map round, from the model's name for a bone to the human name. If several model
    // names share a human name, the last one stays.
    for (const auto& [inModel, human] : Pelkin::AvatarUtils::HumanSkeletonNames()) modelNames[human] = inModel;

    ModelBuilder model;
    json& nodes = model.json["nodes"];
    // Gives the glTF node of each skeleton entry, with entry 0 standing for node 0. The lookup by
    // `bone.parent` needs parents to come before their children, and no entry but the first to be
    // without a parent, or the indices would shift.
    std::vector<int> nodeOfEntry = {0};
    for (const SkeletonBone& bone : MakeTestSkeleton({.armsDown = 45, .elbowBend = 20}).skeleton) {
        if (bone.parent < 0) continue;
        nodeOfEntry.push_back(nodes.size());
        // The node isn't in the list yet, so the list's size is the index it is about to get. With
        // three nodes there, both this line and the one above write 3.
        nodes[nodeOfEntry[bone.parent]]["children"].push_back(nodes.size());
        // The sign of x is flipped, so a bone at x 0.2 is written at -0.2. Rotations are all the
        // identity, which leaves the pose to the translations alone.
        nodes.push_back({{"name", modelNames[bone.name]},
                         {"translation", {-bone.position.x, bone.position.y, bone.position.z}},
                         {"rotation", {0, 0, 0, 1}},
                         {"scale", {1, 1, 1}}});
    }
    model.json["skins"][0]["joints"][0] = nodeOfEntry.back();
    model.json["skins"][0]["skeleton"] = nodeOfEntry[1];
    return model;
}

/// The rarer parts of the format: blend shapes, sparse and quantized accessors, strides, matrices and data URIs.
ModelBuilder Elaborate() {
    ModelBuilder model;
    json& attributes = model.Primitive()["attributes"];
    attributes["NORMAL"] = model.AddFloats("VEC3", 3, {0, 0, 1, 0, 0, 1, 0, 0, 1});
    // Both attributes share one accessor: the fourth number, 1, serves as the tangent's handedness
    // and as the colour's alpha.
    attributes["TANGENT"] = attributes["COLOR_0"] = model.AddFloats("VEC4", 3, {1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1});
    attributes["TEXCOORD_1"] = model.AddShorts("VEC2", 3, {0, 1, 65535, 1, 0, 0});
    // Applies to the accessor just added, so it must stay right after it. Normalized, an unsigned
    // 65535 reads as 1.0.
    model.json["accessors"].back()["normalized"] = true;
    model.json["accessors"].back()["byteOffset"] = 0;
    model.json["bufferViews"].back()["byteStride"] = 4;

    // Without a buffer view of its own the accessor starts as three zero vectors, and the sparse
    // part then replaces two of them.
    model.json["accessors"].push_back(json::parse(R"({"type": "VEC3", "count": 3, "componentType": 5126,
        "sparse": {"count": 2, "indices": {"bufferView": 4, "componentType": 5123}, "values": {"bufferView": 0}}})"));
    model.Primitive()["targets"][0] = {{"POSITION", model.json["accessors"].size() - 1}, {"NORMAL", 0}};
    model.Primitive()["mode"] = 4;
    json& mesh = model.json["meshes"][0];
    // glTF wants the same number of blend shapes in each primitive of a mesh, so this one has a
    // target too. The weights and names below have one entry to match.
    mesh["primitives"].push_back({{"attributes", {{"POSITION", 0}}}, {"targets", {{{"POSITION", 0}}}}});
    mesh["weights"] = {0.5};
    mesh["extras"]["targetNames"] = {"jawOpen"};

    // Column by column: a quarter turn about z, a scale of 2 and a move by (1, 2, 3). The point
    // (1, 0, 0) lands on (1, 4, 3).
    model.json["nodes"][0]["matrix"] = {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    model.json["nodes"].push_back({{"mesh", 0}, {"weights", {1}}});
    // The index of the node pushed just above. It has to change if the builder starts with another
    // number of nodes.
    model.json["scenes"][0]["nodes"].push_back(3);
    model.json["scene"] = 0;
    model.json["buffers"].push_back({{"uri", "data:application/octet-stream;base64,AAECAw=="}, {"byteLength", 4}});
    model.json["samplers"] = json::parse(R"([{"magFilter": 9728, "minFilter": 9987, "wrapS": 33071, "wrapT": 33648}])");
    model.json["textures"][0]["sampler"] = 0;
    model.json["materials"][0].update(json::parse(R"({"alphaMode": "MASK", "alphaCutoff": 0.4, "doubleSided": true,
        "emissiveFactor": [1, 1, 0], "occlusionTexture": {"index": 0, "strength": 1, "texCoord": 1},
        "normalTexture": {"index": 0, "scale": 2,
            "extensions": {"KHR_texture_transform": {"offset": [0, 1], "scale": [2, 2], "rotation": 1}}}})"));
    model.json["extensionsRequired"] = {"KHR_mesh_quantization", "KHR_texture_transform"};
    return model;
}

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds = {std::string(AsText(ModelBuilder().Glb()))};
    for (const ModelBuilder& model : {ModelBuilder(), Humanoid(), Elaborate()}) {
        seeds.push_back(JoinParts({model.json.dump(), AsText(model.buffer)}));
    }
    return seeds;
}

// An input of one part is taken as a finished file, with whatever lengths it claims. With two, the
// container is packed anew around them. The buffer isn't split further, so it may itself contain
// the separator.
Bytes FileOf(std::string_view input) {
    const std::string_view first = TakePart(input);
    return input.empty() ? Bytes(first.begin(), first.end()) : PackGlb(std::string(first), AsBytes(input));
}

/// What the graphics driver is given unchecked.
void RequireDrawable(const MeshData& mesh) {
    const std::size_t vertices = mesh.positions.size();
    Require(mesh.triangles.size() % 3 == 0, "triangles are whole");
    for (const std::uint32_t corner : mesh.triangles) Require(corner < vertices, "a corner is a vertex");
    // Size 0 means that the mesh lacks the attribute. Any other size must match the positions, or
    // a draw would read past the shorter array.
    for (const std::size_t size : {mesh.normals.size(), mesh.tangents.size(), mesh.colors.size(), mesh.uv.size(),
                                   mesh.uv2.size(), mesh.boneWeights.size()}) {
        Require(size == 0 || size == vertices, "an attribute has a value for each vertex");
    }
}

// Only the making of the avatar is guarded. An exception from loading or playing the clip leaves
// this function and counts as a fault.
void PlayIdle(SceneObject& figure) {
    const Ref<Animator> animator = figure.AddComponent<Animator>();
    Log::Guard(
        [&] { animator->SetAvatar(Create<HumanoidAvatar>(Pelkin::AvatarUtils::CreateHumanDescription(figure))); });
    animator->Direct(AssetLibrary::OfApp().Load<AnimationClip>("moves/idle.clip"), 1);
    animator->Advance(0);
}

bool Run(std::string_view input) {
    // Made before the import because it provides the asset library that PlayIdle loads from, and
    // so also destroyed after it.
    SmallRun run;
    const Ref<GltfImport> import = Create<GltfImport>();
    try {
        import->LoadNow(FileOf(input));
    } catch (const std::runtime_error&) {
        // Only a runtime_error is a refusal. The JSON library's own exceptions don't derive from
        // it, so one that the importer lets through is a fault.
        return false;
    }
    for (const Ref<Mesh>& mesh : import->Meshes()) RequireDrawable(mesh->Data());

    const Ref<SceneObject> scene = import->InstantiateMainScene(nullptr);
    if (Transform* armature = scene->GetTransform().Find("Armature")) PlayIdle(armature->GetObject());
    // Comes after the idle clip, so that a figure with an armature is baked in the pose that the
    // clip gave it.
    for (const Ref<SkinnedMeshRenderer>& skin : scene->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        Require(skin->BakePositions().size() == skin->SharedMesh()->Data().positions.size(), "every vertex is posed");
    }
    return true;
}

}  // namespace

const Target kModels{"models", Seeds, Run};

}  // namespace Mirrorling::Fuzz
