/*
 * Compares each FBX found under the served folder, loose or inside a zip, with the glTF file of
 * the same model, by reading both through Assimp. ServedFbxFiles unpacks the packages and pairs
 * each FBX with the folder that serves it, GltfOf finds the counterpart from that pair, and Read
 * reduces either file to the names and counts in a Seen. The test then compares the two, and also
 * asks the `assimp` command for its own opinion. The shell therefore needs both `unzip` and
 * `assimp`.
 */
#include <assimp/scene.h>
#include <gmock/gmock.h>

#include <assimp/Importer.hpp>
#include <filesystem>
#include <map>
#include <set>

#include "core/files.h"
#include "support/shell.h"
#include "support/temp_folder.h"

namespace Mirrorling {
namespace {

namespace fs = std::filesystem;
using testing::ContainerEq;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

const fs::path kServed = InstallFolder() + "/served";

/// What an independent reader sees of a model.
struct Seen {
    // Meshes are told apart by name alone: of two with the same name, the later face count would
    // replace the earlier, while their blend shapes would be joined in one list.
    std::map<std::string, unsigned> facesByMesh;
    std::map<std::string, std::vector<std::string>> blendShapesByMesh;
    std::set<std::string> nodes;
    std::set<std::string> skinnedMeshes;
    std::set<std::string> bones;
};

void AddNodes(const aiNode& node, std::set<std::string>& names) {
    names.insert(node.mName.C_Str());
    for (unsigned child = 0; child < node.mNumChildren; ++child) AddNodes(*node.mChildren[child], names);
}

/// Reads a model, and checks that every vertex of a skinned mesh is fully bound to bones of the model.
Seen Read(const fs::path& path) {
    Assimp::Importer importer;
    // The importer owns the scene and frees it when Read returns, which is why Seen holds copies.
    // The 0 asks for no post-processing, so faces are counted as the file gives them.
    const aiScene* scene = importer.ReadFile(path, 0);
    if (!scene) throw std::runtime_error(path.string() + ": " + importer.GetErrorString());
    Seen seen;
    // The nodes must be gathered before the meshes, because the bone check in the loop looks names
    // up in them.
    AddNodes(*scene->mRootNode, seen.nodes);
    for (unsigned index = 0; index < scene->mNumMeshes; ++index) {
        const aiMesh& mesh = *scene->mMeshes[index];
        const std::string name = mesh.mName.C_Str();
        SCOPED_TRACE(path.string() + ": " + name);
        seen.facesByMesh[name] = mesh.mNumFaces;
        for (unsigned shape = 0; shape < mesh.mNumAnimMeshes; ++shape) {
            seen.blendShapesByMesh[name].push_back(mesh.mAnimMeshes[shape]->mName.C_Str());
        }
        if (mesh.mNumBones == 0) continue;
        seen.skinnedMeshes.insert(name);
        // One sum per vertex, starting at 0: weights of 0.6 and 0.4 add up to 1, while a vertex
        // that no bone mentions stays at 0 and is counted as a failure below. A mesh without bones
        // has to be skipped before this, or all its vertices would fail.
        std::vector<float> weights(mesh.mNumVertices);
        for (unsigned bone = 0; bone < mesh.mNumBones; ++bone) {
            seen.bones.insert(mesh.mBones[bone]->mName.C_Str());
            EXPECT_THAT(seen.nodes, Contains(mesh.mBones[bone]->mName.C_Str()));
            for (unsigned entry = 0; entry < mesh.mBones[bone]->mNumWeights; ++entry) {
                const aiVertexWeight& weight = mesh.mBones[bone]->mWeights[entry];
                weights.at(weight.mVertexId) += weight.mWeight;
            }
        }
        EXPECT_EQ(std::ranges::count_if(weights, [](float sum) { return std::abs(sum - 1) > 1e-3f; }), 0);
    }
    return seen;
}

/// The glTF file of the same model, which the app itself reads.
fs::path GltfOf(const fs::path& fbx, const fs::path& servedFolder) {
    if (fbx.filename() == "model_T.fbx") return servedFolder / "model_T.glb";
    const fs::path face = servedFolder / "model_face.glb";
    return exists(face) ? face : fs::path(InstallFolder()) / "data/generated/people/default/model_face.glb";
}

/// Every FBX that is served, alone or in a package, with the folder that serves it.
std::vector<std::pair<fs::path, fs::path>> ServedFbxFiles(const TempFolder& unpacked) {
    std::vector<std::pair<fs::path, fs::path>> files;
    for (const fs::path& path : fs::recursive_directory_iterator(kServed)) {
        const fs::path folder = path.parent_path();
        if (path.extension() == ".fbx") files.emplace_back(path, folder);
        if (path.extension() != ".zip") continue;
        // With three files found so far, the package unpacks into a folder named 3; its own FBX
        // files then raise the count for the next package.
        const fs::path into = unpacked / std::to_string(files.size());
        OutputOf("unzip -q -d '" + into.string() + "' '" + path.string() + "'");
        for (const fs::path& entry : fs::recursive_directory_iterator(into)) {
            // The package's own folder is kept rather than the entry's, since GltfOf looks for the
            // glTF file beside the package.
            if (entry.extension() == ".fbx") files.emplace_back(entry, folder);
        }
    }
    return files;
}

TEST(ServedFbx, EveryFileOpensElsewhereWithTheMeshesSkinAndBlendShapesOfItsModel) {
    const std::vector<std::string> expressions =
        Read(InstallFolder() + "/data/generated/people/face_template.glb").blendShapesByMesh.begin()->second;
    ASSERT_THAT(expressions, Contains("Eye_Blink_L"));

    TempFolder unpacked;
    std::map<std::string, int> kinds;
    for (const auto& [fbx, folder] : ServedFbxFiles(unpacked)) {
        SCOPED_TRACE(fbx);
        ++kinds[fbx.filename()];
        const std::string told = OutputOf("assimp info '" + fbx.string() + "' 2>&1");
        // An assertion, so the first file that the tool cannot open ends the test; the
        // expectations further down let the remaining files be checked.
        ASSERT_THAT(told, HasSubstr("Importing file ...                   OK"));

        const Seen seen = Read(fbx);
        const Seen gltf = Read(GltfOf(fbx, folder));
        EXPECT_THAT(told, HasSubstr("Meshes:             " + std::to_string(gltf.facesByMesh.size()) + "\n"));
        EXPECT_THAT(seen.facesByMesh, ContainerEq(gltf.facesByMesh));
        EXPECT_THAT(seen.skinnedMeshes, ContainerEq(gltf.skinnedMeshes));
        for (const std::string& bone : gltf.bones) EXPECT_THAT(seen.nodes, Contains(bone));  // moving a mesh or not
        if (fbx.filename() == "model_T.fbx") {
            EXPECT_THAT(seen.blendShapesByMesh, IsEmpty());
        } else {
            ASSERT_EQ(seen.blendShapesByMesh.size(), 1u);
            // Both sides are vectors, so the blend shapes must have the template's names in the
            // template's order.
            EXPECT_THAT(seen.blendShapesByMesh.begin()->second, ContainerEq(expressions));
        }
    }
    // Each person and the default avatar, alone and in their packages.
    const auto people = std::ranges::distance(fs::directory_iterator(kServed / "people")) - 1;  // and the index
    // With three people beside the index, the folder has 4 entries, people is 3, and each file
    // must turn up 2 * (3 + 1) = 8 times. A file name that was never met counts as 0 and fails
    // here, which also catches an empty listing.
    EXPECT_EQ(kinds["model_T.fbx"], 2 * (people + 1));
    EXPECT_EQ(kinds["model_with_face_rig.fbx"], 2 * (people + 1));
}

}  // namespace
}  // namespace Mirrorling
