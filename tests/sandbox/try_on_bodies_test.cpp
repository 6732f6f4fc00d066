/*
 * Reads the try-on bodies with Assimp and checks that dressing a body only takes triangles away.
 * TryOnFolders lists the folders, BodyIn copies the mesh named Body out of a file, and
 * IsDegenerate finds triangles without area. Where a folder also has an undressed body, the
 * dressed one must have equal vertices and an ordered, smaller selection of its triangles.
 */
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gmock/gmock.h>

#include <assimp/Importer.hpp>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/files.h"

namespace Mirrorling {
namespace {

namespace fs = std::filesystem;

/// A body as an outside reader sees it.
struct Body {
    std::vector<aiVector3D> vertices;
    std::vector<std::array<unsigned, 3>> triangles;
};

Body BodyIn(const fs::path& file) {
    Assimp::Importer importer;
    // No post-processing is asked for, since joining vertices or reordering faces would change the
    // very numbering that the test compares.
    const aiScene* scene = importer.ReadFile(file.string(), 0);
    if (!scene) throw std::runtime_error(file.string() + ": " + importer.GetErrorString());
    for (const aiMesh* mesh : std::span(scene->mMeshes, scene->mNumMeshes)) {
        if (std::string_view(mesh->mName.C_Str()) != "Body") continue;
        Body body{{mesh->mVertices, mesh->mVertices + mesh->mNumVertices}, {}};
        for (const aiFace& face : std::span(mesh->mFaces, mesh->mNumFaces)) {
            if (face.mNumIndices != 3) throw std::runtime_error(file.string() + ": a face that is no triangle");
            body.triangles.push_back({face.mIndices[0], face.mIndices[1], face.mIndices[2]});
        }
        return body;
    }
    throw std::runtime_error(file.string() + " has no body");
}

bool IsDegenerate(const Body& body, const std::array<unsigned, 3>& triangle) {
    const aiVector3D& a = body.vertices.at(triangle[0]);
    // `^` is the cross product, whose length is twice the triangle's area. It is zero for a
    // repeated corner or for corners in a line, such as x = 0, 1, 2 on one axis. The comparison is
    // exact, so a very thin triangle still counts as sound.
    const aiVector3D edges = (body.vertices.at(triangle[1]) - a) ^ (body.vertices.at(triangle[2]) - a);
    return edges.SquareLength() == 0;
}

/// The folders that hold a person's try-on files: each served person's, and the catalogue's default avatar.
std::vector<fs::path> TryOnFolders() {
    const fs::path served = InstallFolder() + "/served";
    std::vector<fs::path> folders;
    for (const auto& person : nlohmann::json::parse(ReadText((served / "people/people.json").string()))) {
        folders.push_back(served / "people" / person.at("id").get<std::string>());
    }
    for (const auto& entry : fs::directory_iterator(served / "cdn/default/avatars")) folders.push_back(entry.path());
    return folders;
}

TEST(TryOnBodies, HoldNoDegenerateTrianglesAndKeepTheUndressedBodysVerticesAndOrder) {
    const std::vector<fs::path> folders = TryOnFolders();
    ASSERT_GE(folders.size(), 2u);
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.filename().string());
        const Body dressed = BodyIn(folder / "model_vto.glb");
        EXPECT_EQ(std::ranges::count_if(dressed.triangles, [&](const auto& t) { return IsDegenerate(dressed, t); }), 0);
        if (!fs::exists(folder / "model_undressed.glb")) continue;

        // Garments are tied to the vertices by number, and the template's faces follow the triangles in order.
        const Body undressed = BodyIn(folder / "model_undressed.glb");
        EXPECT_EQ(std::ranges::count_if(undressed.triangles, [&](const auto& t) { return IsDegenerate(undressed, t); }),
                  0);
        EXPECT_EQ(dressed.vertices, undressed.vertices);
        // Each search starts after the previous match. If the undressed body has A B C D, then A C
        // D passes, but C A fails because A lies before the place reached. The corners must match
        // in order too: {0, 1, 2} is not {1, 2, 0}.
        auto next = undressed.triangles.begin();
        const bool inOrder = std::ranges::all_of(dressed.triangles, [&](const auto& triangle) {
            const auto found = std::find(next, undressed.triangles.end(), triangle);
            if (found == undressed.triangles.end()) return false;
            next = found + 1;
            return true;
        });
        EXPECT_TRUE(inOrder) << "the triangles are not the undressed body's, in their order";
        EXPECT_LT(dressed.triangles.size(), undressed.triangles.size());
    }
}

}  // namespace
}  // namespace Mirrorling
