/*
 * Feeds the glTF reader models that are built in memory, then damaged, cut or scrambled, as well
 * as a folder of models from disk. ModelBuilder supplies a sound model whose JSON and buffer each
 * test edits before Glb packs them. A read must end either in a document whose meshes pass
 * FindFault or in a std::runtime_error that gives a reason. The final test covers the rule for
 * which addresses a model may refer to.
 */
#include "engine/gltf/gltf_file.h"

#include <gmock/gmock.h>

#include <random>

#include "core/url.h"
#include "engine/gltf/download.h"
#include "support/model_builder.h"

namespace Mirrorling {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

GltfDocument Read(Bytes bytes) {
    return GltfFile(std::move(bytes)).Read({});
}

/// Empty when `read` succeeds.
std::string RefusalOf(const std::function<void()>& read) {
    // Only std::runtime_error counts as a refusal. Another exception, such as one thrown by the
    // JSON library or a failed allocation, passes through and fails the test.
    try {
        read();
        return {};
    } catch (const std::runtime_error& refusal) {
        return refusal.what();
    }
}

TEST(GltfFile, MirrorsXAndKeepsTheOrderOfVertices) {
    ModelBuilder model;
    model.json["nodes"][0]["rotation"] = {0, std::sqrt(0.5), 0, std::sqrt(0.5)};  // turns z onto x
    const GltfDocument document = Read(model.Glb());

    const MeshData& mesh = document.meshes.at(0).data;
    // Negating x turns the model into its mirror image, which would also turn the triangles inside
    // out. The vertices keep their order, and the winding is reversed in the index list instead: 0
    // 1 2 becomes 0 2 1.
    EXPECT_THAT(mesh.positions, ElementsAre(Vec3(0), Vec3(-1, 0, 0), Vec3(0, 1, 0)));
    EXPECT_THAT(mesh.triangles, ElementsAre(0, 2, 1));
    EXPECT_THAT(mesh.uv, ElementsAre(Vec2(0), Vec2(1, 0), Vec2(0, 1)));
    EXPECT_THAT(mesh.normals, testing::Each(kForward));
    // The bind matrix undoes the joint's placement, so its translation is the opposite of the
    // node's, and both must be mirrored together.
    EXPECT_EQ(Vec3(mesh.bindPoses.at(0)[3]), -document.nodes[2].position);
    EXPECT_EQ(document.nodes[2].position, Vec3(-2, 0, 0));
    // In the file the rotation takes z to +x; after mirroring, the same turn has to take forward
    // to -x.
    EXPECT_NEAR((document.nodes[0].rotation * kForward).x, -1, 1e-5);
    EXPECT_EQ(document.images.at(0).Pixel(0, 1), (Color{1, 0, 0, 1}));
}

TEST(GltfFile, ReadsASparseMorphTargetAndPadsPrimitivesThatLackAList) {
    ModelBuilder model;
    // The sparse accessor has a count of 1, so only the index 2 is read and the 0 after it is not
    // used.
    const int where = model.AddView(std::as_bytes(std::span<const std::uint16_t>({2, 0})));
    const int what = model.AddView(std::as_bytes(std::span<const float>({1, 2, 3})));
    // Without a buffer view the accessor starts as all zeros, and the sparse part then replaces
    // single elements. 5126 stands for float, and 5123 below for unsigned short.
    model.json["accessors"].push_back({{"type", "VEC3"}, {"count", 3}, {"componentType", 5126}});
    model.json["accessors"].back()["sparse"] = {{"count", 1},
                                                {"indices", {{"bufferView", where}, {"componentType", 5123}}},
                                                {"values", {{"bufferView", what}}}};
    model.Primitive()["targets"][0]["POSITION"] = model.json["accessors"].size() - 1;
    model.json["meshes"][0]["extras"]["targetNames"] = {"Smile"};
    model.json["meshes"][0]["weights"] = {0.5};
    // A copy, so erasing the texture coordinates leaves the first primitive as it was. It is taken
    // after the morph target was added, so both primitives have one.
    nlohmann::json second = model.Primitive();
    second["attributes"].erase("TEXCOORD_0");
    model.json["meshes"][0]["primitives"].push_back(second);

    const GltfMesh mesh = Read(model.Glb()).meshes.at(0);
    // Both primitives end up in one mesh with shared vertex lists, so the second one needs filler
    // texture coordinates to keep the lists equally long.
    EXPECT_EQ(mesh.data.FindFault(), "");
    // The second primitive's vertices follow the first three, so its indices are raised by 3: 0 2
    // 1 becomes 3 5 4.
    EXPECT_THAT(mesh.data.triangles, ElementsAre(0, 2, 1, 3, 5, 4));
    EXPECT_EQ(mesh.data.subMeshes.at(1).firstIndex, 3u);
    EXPECT_EQ(mesh.data.blendShapes.at(0).name, "Smile");
    const Vec3 none, moved(-1, 2, 3);
    // The file moves vertex 2 by (1, 2, 3), which is mirrored to (-1, 2, 3). The same vertex of
    // the second primitive is number 5.
    EXPECT_THAT(mesh.data.blendShapes[0].frames.at(0).deltaPositions,
                ElementsAre(none, none, moved, none, none, moved));
    // The file's weights run from 0 to 1, ours from 0 to 100.
    EXPECT_THAT(mesh.blendWeights, ElementsAre(50));
}

TEST(GltfFile, ATextureTransformPicksTheSameTexelWithVTurnedOver) {
    ModelBuilder model;
    const float angle = 0.4f;
    model.json["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["extensions"]["KHR_texture_transform"] = {
        {"offset", {0.1, 0.2}}, {"scale", {2, 3}}, {"rotation", angle}};
    const GltfTextureReference map = Read(model.Glb()).materials.at(0).metallicRoughness->baseColorTexture;

    const auto turn = [](Vec2 p, float by) {
        return Vec2(p.x * std::cos(by) - p.y * std::sin(by), p.x * std::sin(by) + p.y * std::cos(by));
    };
    // The file counts v from the top, so its point (0.3, 0.9) is our (0.3, 0.1). The order is
    // scale, rotate, offset on both sides, and the results must again agree in u and add up to 1
    // in v.
    const Vec2 inFile = turn(Vec2(0.3f, 0.9f) * Vec2(2, 3), -angle) + Vec2(0.1f, 0.2f);
    const Vec2 ours = turn(Vec2(0.3f, 0.1f) * map.scale, map.rotation) + map.offset;
    EXPECT_NEAR(ours.x, inFile.x, 1e-5);
    EXPECT_NEAR(ours.y, 1 - inFile.y, 1e-5);
}

TEST(GltfFile, RefusesUnsoundModelsWithAReason) {
    using Model = ModelBuilder;
    // Each case makes one change to a sound model and names a part of the expected reason. Several
    // sit right on a limit: index 3 with three vertices, or joint 1 with a single joint. The
    // accessor with two billion elements has no view, so no buffer bounds it, and a few bytes of
    // JSON would otherwise ask for 24 GB of zeros.
    const std::pair<const char*, void (*)(Model&)> cases[] = {
        {"vertex index", [](Model& m) { m.Primitive()["indices"] = m.AddShorts("SCALAR", 3, {0, 1, 3}); }},
        {"middle of a triangle", [](Model& m) { m.Primitive()["indices"] = m.AddShorts("SCALAR", 2, {0, 1}); }},
        {"joint 1", [](Model& m) { m.buffer[m.json["bufferViews"][2]["byteOffset"].get<int>()] = 1; }},
        {"\"joints\" is out of range", [](Model& m) { m.json["skins"][0]["joints"] = {3}; }},
        {"fewer bind matrices", [](Model& m) { m.json["skins"][0]["joints"] = {2, 0}; }},
        {"differ in length", [](Model& m) { m.json["accessors"][1]["count"] = 2; }},
        {"past its view", [](Model& m) { m.json["accessors"][0]["count"] = 4; }},
        {"past its buffer", [](Model& m) { m.json["bufferViews"][0]["byteOffset"] = 1 << 30; }},
        {"\"byteOffset\" is out of range", [](Model& m) { m.json["bufferViews"][0]["byteOffset"] = -4; }},
        {"A buffer has", [](Model& m) { m.buffer.resize(40); }},
        {"too large", [](Model& m) { m.json["accessors"][0] = {{"type", "VEC3"}, {"count", 2'000'000'000}}; }},
        {"not finite", [](Model& m) { m.Primitive()["attributes"]["POSITION"] = m.AddFloats("VEC3", 1, {0, NAN, 0}); }},
        {"cycle", [](Model& m) { m.json["nodes"][2]["children"] = {0}; }},
        {"more than one parent", [](Model& m) { m.json["nodes"][2]["children"] = {1}; }},
        {"\"material\" is out of range", [](Model& m) { m.Primitive()["material"] = 1; }},
        {"neither PNG nor JPEG", [](Model& m) { m.json["images"][0]["bufferView"] = 0; }},
        {"needs the extension", [](Model& m) { m.json["extensionsRequired"] = {"EXT_unknown"}; }},
    };
    for (const auto& [reason, damage] : cases) {
        // A new model for every case, so that damage does not add up.
        ModelBuilder model;
        damage(model);
        EXPECT_THAT(RefusalOf([&] { Read(model.Glb()); }), HasSubstr(reason));
    }
}

TEST(GltfFile, ACutOrScrambledFileIsRefusedOrGivesDrawableMeshes) {
    const Bytes whole = ModelBuilder().Glb();
    for (std::size_t length = 0; length < whole.size(); length += 7) {
        EXPECT_NE(RefusalOf([&] { Read({whole.begin(), whole.begin() + length}); }), "");
    }
    // Default seeded, so each run scrambles the same bytes and a failure can be repeated.
    std::minstd_rand random;
    for (int round = 0; round < 2000; ++round) {
        Bytes scrambled = whole;
        // Odd rounds write a random byte. Even rounds write a digit, which often leaves the JSON
        // readable and so carries wrong numbers further into the reader.
        scrambled[random() % whole.size()] = round % 2 ? random() : '0' + random() % 10;
        // The refusal itself is ignored, as both outcomes are fine; what counts is that a mesh
        // that does come back has no fault.
        RefusalOf([&] {
            for (const GltfMesh& mesh : Read(scrambled).meshes) EXPECT_EQ(mesh.data.FindFault(), "");
        });
    }
}

TEST(GltfFile, EveryOutsideTestModelLoadsUnlessItIsKnownToBeUnsound) {
    const std::vector<std::string> unsound = {
        "AllIndicesOutOfRange", "IndexOutOfRange", "BoxWithInfinites", "IncorrectVertexArrays", "MissingBin", "draco",
        "RecursiveNodes",       "SchemaFailures",  "NoScene",          "techniqueWebGL",        "wrongTypes"};
    int loaded = 0;
    for (const fs::path& path : fs::recursive_directory_iterator("/usr/share/assimp/models/glTF2")) {
        if (path.extension() != ".gltf" && path.extension() != ".glb") continue;
        const std::string refusal = RefusalOf([&] {
            GltfFile file(ReadBytes(path));
            // The files a model names must be filled in before Read. Their names are
            // percent-encoded and relative to the model's folder.
            for (auto& needed : file.Dependencies()) {
                needed.bytes = ReadBytes(path.parent_path() / DecodeUrlComponent(needed.uri));
            }
            for (const GltfMesh& mesh : file.Read({}).meshes) EXPECT_EQ(mesh.data.FindFault(), "") << path;
        });
        const bool isUnsound =
            std::ranges::any_of(unsound, [&](const auto& name) { return path.string().find(name) != name.npos; });
        // Works both ways: a sound model that is refused fails the test, and so does a listed one
        // that loads.
        EXPECT_EQ(!refusal.empty(), isUnsound) << path << ": " << refusal;
        loaded += refusal.empty();
    }
    // Guards against a folder that is nearly empty, where the loop would prove little.
    EXPECT_GT(loaded, 25);
}

TEST(ResolveModelUri, AModelCannotReachLocalFilesThatAreNotBesideIt) {
    // The slash within the query must not be taken for the end of the folder.
    constexpr std::string_view kRemote = "https://cdn.test/a/model.gltf?sign=x/y";
    EXPECT_EQ(ResolveModelUri(kRemote, "my skin.png"), "https://cdn.test/a/my%20skin.png");
    EXPECT_EQ(ResolveModelUri(kRemote, "https://other.test/b.bin"), "https://other.test/b.bin");
    // On disk the name is decoded, whereas a remote address keeps it encoded.
    EXPECT_EQ(ResolveModelUri("file:///a/model.gltf", "my%20skin.png"), "file:///a/my skin.png");
    // The scheme is recognised in capitals too, and an encoded slash at the start counts like a
    // plain one.
    for (const char* uri : {"file:///etc/passwd", "FILE:/etc/passwd", "/etc/passwd", "%2Fetc/passwd", ""}) {
        EXPECT_THROW(ResolveModelUri(kRemote, uri), std::runtime_error) << uri;
    }
}

}  // namespace
}  // namespace Mirrorling
