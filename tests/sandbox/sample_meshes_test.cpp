#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gmock/gmock.h>
#include <assimp/DefaultLogger.hpp>
#include <assimp/LogStream.hpp>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "core/files.h"
#include "support/shell.h"
#include "support/temp_folder.h"

namespace Mirrorling {
namespace {

namespace fs = std::filesystem;
using testing::IsEmpty;

/// Keeps what an outside reader's checks of a file's structure say.
class Warnings : public Assimp::LogStream {
public:
    Warnings() {
        Assimp::DefaultLogger::create("", Assimp::Logger::NORMAL, 0);
        Assimp::DefaultLogger::get()->attachStream(this, Assimp::Logger::Warn | Assimp::Logger::Err);
    }
    ~Warnings() override {
        Assimp::DefaultLogger::get()->detachStream(this, Assimp::Logger::Warn | Assimp::Logger::Err);
        Assimp::DefaultLogger::kill();
    }
    void write(const char* message) override {
        std::string_view text = message;
        const size_t start = text.find("Validation");
        if (start == std::string_view::npos) return;
        text.remove_prefix(start);
        while (text.ends_with('\n')) text.remove_suffix(1);
        said.emplace(text);
    }

    std::set<std::string> said;
};

/// The edges of a mesh along which its two triangles run the same way, so that one of them faces the other way.
/// Points are told apart by their places, since a seam of the texture splits a point into vertices, and a triangle
/// drawn once more with its corners the other way round is a back face, which is left out.
int EdgesWoundAgainstTheirNeighbours(const aiMesh& mesh) {
    std::map<std::tuple<float, float, float>, unsigned> places;
    const auto placeOf = [&](unsigned vertex) {
        const aiVector3D& at = mesh.mVertices[vertex];
        return places.try_emplace({at.x, at.y, at.z}, unsigned(places.size())).first->second;
    };
    std::set<std::array<unsigned, 3>> drawn;  // each beginning at its lowest corner
    const auto key = [](unsigned a, unsigned b, unsigned c) {
        std::array<unsigned, 3> corners{a, b, c};
        std::ranges::rotate(corners, std::ranges::min_element(corners));
        return corners;
    };
    std::map<std::pair<unsigned, unsigned>, int> runs;  // by the edge's lower end first: along it minus against it
    std::map<std::pair<unsigned, unsigned>, int> uses;
    for (const aiFace& face : std::span(mesh.mFaces, mesh.mNumFaces)) {
        if (face.mNumIndices != 3) continue;
        const unsigned a = placeOf(face.mIndices[0]), b = placeOf(face.mIndices[1]), c = placeOf(face.mIndices[2]);
        if (drawn.contains(key(a, c, b))) continue;
        drawn.insert(key(a, b, c));
        for (const auto& [from, to] : {std::pair{a, b}, {b, c}, {c, a}}) {
            const auto edge = std::minmax(from, to);
            runs[edge] += from < to ? 1 : -1;
            ++uses[edge];
        }
    }
    return int(
        std::ranges::count_if(uses, [&](const auto& use) { return use.second == 2 && runs.at(use.first) != 0; }));
}

/// Every model file of the sample content: what the sandbox serves, alone or in a package, and what the app ships.
std::vector<fs::path> SampleModels(const TempFolder& unpacked) {
    const std::set<fs::path> kinds = {".fbx", ".glb", ".gltf"};
    std::vector<fs::path> models;
    int packages = 0;
    for (const fs::path root : {InstallFolder() + "/served", InstallFolder() + "/data/generated"}) {
        for (const fs::path& path : fs::recursive_directory_iterator(root)) {
            if (kinds.contains(path.extension())) models.push_back(path);
            if (path.extension() != ".zip") continue;
            const fs::path into = unpacked / std::to_string(packages++);
            OutputOf("unzip -q -d '" + into.string() + "' '" + path.string() + "'");
            for (const fs::path& entry : fs::recursive_directory_iterator(into)) {
                if (kinds.contains(entry.extension())) models.push_back(entry);
            }
        }
    }
    return models;
}

/// Whether a bone's only weight is the zero that the reader gives a joint of a glTF skin that moves none of the mesh.
bool IsPlaceholder(const aiBone& bone) {
    return bone.mNumWeights == 1 && bone.mWeights[0].mWeight == 0;
}

/// The warnings that are no fault of the file.
void Forgive(std::set<std::string>& said, const fs::path& model, const aiScene& scene) {
    // A try-on body keeps every vertex of the undressed one, to which the garments are tied, and leaves out the
    // triangles that they cover.
    if (model.filename() == "model_vto.glb") said.erase("Validation warning: There are unreferenced vertices");
    bool placeholdersOnly = true;
    for (const aiMesh* mesh : std::span(scene.mMeshes, scene.mNumMeshes)) {
        for (const aiBone* bone : std::span(mesh->mBones, mesh->mNumBones)) {
            const std::span weights(bone->mWeights, bone->mNumWeights);
            const bool invalid =
                std::ranges::any_of(weights, [](const aiVertexWeight& w) { return w.mWeight <= 0 || w.mWeight > 1; });
            if (invalid && !IsPlaceholder(*bone)) placeholdersOnly = false;
        }
    }
    if (placeholdersOnly)
        std::erase_if(said, [](const std::string& text) { return text.find("mWeight has") != std::string::npos; });
}

TEST(SampleMeshes, PassAnOutsideReadersChecksAndAreWoundOneWay) {
    TempFolder unpacked;
    const std::vector<fs::path> models = SampleModels(unpacked);
    std::map<std::string, int> kinds;
    for (const fs::path& model : models) {
        SCOPED_TRACE(model);
        ++kinds[model.extension()];
        Warnings warnings;
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(model.string(), aiProcess_ValidateDataStructure);
        ASSERT_TRUE(scene) << importer.GetErrorString();
        Forgive(warnings.said, model, *scene);
        EXPECT_THAT(warnings.said, IsEmpty());
        for (const aiMesh* mesh : std::span(scene->mMeshes, scene->mNumMeshes)) {
            EXPECT_EQ(EdgesWoundAgainstTheirNeighbours(*mesh), 0) << mesh->mName.C_Str();
        }
    }
    // Each person's and the default avatar's files, and each garment alone and on the default avatar, at least.
    EXPECT_GE(kinds[".fbx"], 12);
    EXPECT_GE(kinds[".gltf"], 36);
    EXPECT_GE(kinds[".glb"], 20);
}

}  // namespace
}  // namespace Mirrorling
