/*
 * Checks the geometry behind a worn garment on tiny made-up data, so that each expected number can
 * be worked out by hand. The fixture holds one cloth vertex with its ties and offsets; tests
 * change these or the body in the app's state, fit again, and compare the position or the logged
 * error. Glasses are scaled and seated from JSON strings, and rigs are matched by bone name. The
 * last two tests write second texture coordinates, first directly, then through a scene with the
 * transfer tool.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "core/app_run.h"
#include "support/test_app.h"
#include "tryon/overlay/uv_source_data.h"
#include "tryon/retargeting/cloth_retargeting.h"
#include "tryon/retargeting/glasses.h"
#include "tryon/retargeting/rig_copy.h"

namespace Vorn::VTO {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

template <class T>
Bytes BytesOf(const std::vector<T>& rows) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(rows.data());
    return {first, first + rows.size() * sizeof(T)};
}

// A NaN coordinate makes the distance NaN and the comparison false, so an unusable position never
// matches.
MATCHER_P(IsAt, place, "") {
    return glm::distance(arg, place) < 1e-5f;
}

class Fitting : public testing::Test {
protected:
    /// An avatar of two vertices. Template vertex 7 stands on the second and all others on the first.
    Fitting() {
        centroids[7] = 1;
        // The two vertices lie 204 apart on x alone, and 204 is the sum of the squares from 1 to
        // 8. A weight of n/204 on the second vertex thus moves the result by n whole units.
        body.AvatarMesh = Create<Mesh>(MeshData{.positions = {{1, 2, 3}, {205, 2, 3}}});
        body.ConvertIdxData = BytesOf(centroids);
    }

    // Fits in place. The result doesn't build on the cloth's present position, so a test may call
    // this again without resetting the mesh.
    Vec3 Fit() {
        ClothRetargeting::Retargeting(*cloth, ties, offsets);
        return cloth->Data().positions.front();
    }

    TestApp app;
    // Members are initialised in the order of their declaration, so the app has to stay above this
    // reference into its state.
    FittingBody& body = AppState<FittingBody>();
    std::vector<std::int64_t> centroids = std::vector<std::int64_t>(kTemplateVertexCount);
    Ref<Mesh> cloth = Create<Mesh>(MeshData{.positions = {{9, 9, 9}}});
    std::vector<TieRow> ties{{0, 7, 0, 0, 0, 0, 0, 7}};
    std::vector<Vec3> offsets{{0.5f, 0.25f, -1}};
};

TEST_F(Fitting, BlendsEightTiesAndMirrorsWhatIsInTheTemplateFrame) {
    // The second and the eighth tie weigh 49 and 1 of 204.
    EXPECT_THAT(Fit(), IsAt(Vec3(1 + 50 - 0.5f, 2.25f, 2)));

    // With parametric data present, the template positions come from it and not from the avatar's
    // mesh. Vertex 7 is 2.04 higher, so the blend rises by 2.04 * 50 / 204 = 0.5, and the offset
    // brings y to 2.75. On x the whole sum 1 + 0.5 is mirrored to -1.5; in the fit above only the
    // offset was.
    std::vector<Vec3> parametric(kTemplateVertexCount, Vec3(1, 2, 3));
    parametric[7].y += 2.04f;
    body.AvatarParam = BytesOf(parametric);
    EXPECT_THAT(Fit(), IsAt(Vec3(-1.5f, 2.75f, 2)));
}

TEST_F(Fitting, BadDataIsLoggedAndLeavesTheGarmentAsAuthored) {
    // Each fault comes with a part of the message it must cause. The template has 83800 / 8 =
    // 10475 vertices, so eight bytes less leave 10474 entries, and one byte less leaves a broken
    // number. Eight bytes of 0xFF read as the 64-bit number -1.
    const std::pair<const char*, std::function<void()>> faults[] = {
        {"beyond the template", [&] { ties[0][3] = kTemplateVertexCount; }},
        {"no usable offset", [&] { offsets[0].y = NAN; }},
        {"There is no offsets or idx", [&] { offsets.clear(); }},
        {"has 1 ties", [&] { cloth->Edit().positions.emplace_back(); }},
        {"There is no convertIdx", [&] { body.ConvertIdxData.reset(); }},
        {"has 10474 entries", [&] { body.ConvertIdxData->resize(83800 - 8); }},
        {"no whole number", [&] { body.ConvertIdxData->pop_back(); }},
        {"names vertex 1 of an avatar that has 1", [&] { body.AvatarMesh->Edit().positions.pop_back(); }},
        {"names vertex -1", [&] { std::fill_n(body.ConvertIdxData->begin(), 8, 0xFF); }},
        {"has 8 rows", [&] { body.AvatarParam = BytesOf(std::vector<Vec3>(8)); }},
    };
    // The body refers to its mesh, so a copy of the body alone would share the edits made to it;
    // the mesh's data is copied as well.
    const auto sound = std::tuple(body, ties, offsets, cloth->Data(), body.AvatarMesh->Data());
    for (const auto& [message, spoil] : faults) {
        std::tie(body, ties, offsets, cloth->Edit(), body.AvatarMesh->Edit()) = sound;
        spoil();
        EXPECT_THAT(Fit(), IsAt(Vec3(9))) << message;
        EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr(message)));
    }
}

TEST_F(Fitting, GlassesAreScaledAndSeatedFromTheirAuthoredShapeEveryTime) {
    using namespace GlassesRetargeting;
    const Ref<SceneObject> object = SceneObject::Create("Glasses");
    object->AddComponent<MeshFilter>()->SetSharedMesh(Create<Mesh>(MeshData{.positions = {{1, 0, 0}, {0, 1, 0}}}));
    const Ref<GlassesItemData> glasses = object->AddComponent<GlassesItemData>();
    const auto fit = [&](const char* annotation, const char* supports) {
        glasses->PrepareForCalculate(annotation, supports);
        EXPECT_TRUE(app.Await(glasses->Retargeting()));
        return glasses->ClothMesh->Data().positions;
    };
    const char* nose = R"({"nose_support_ids": {"keys": [5], "values": [{"x": 0, "y": 0, "z": 1}]}})";
    EXPECT_THAT(fit(R"({"nose_support_ids": [1]})", nose), ElementsAre(Vec3(1, 0, 0), Vec3(0, 1, 0)));

    std::vector<Vec3> face(kTemplateVertexCount);
    // The other eye is at the origin, so the eyes are two standard distances apart and the glasses
    // double to (2, 0, 0) and (0, 2, 0). Their vertex 1 then goes to template vertex 5 plus the
    // doubled displacement, (3, 0, 0) + (0, 0, 2). That is a shift by (3, -2, 2), which takes
    // vertex 0 to (5, -2, 2).
    face[SMPLX_LEFT_EYE_ID].x = 2 * SMPLX_INTEROCULAR_DISTANCE;
    face[5] = {3, 0, 0};
    body.AvatarParam = BytesOf(face);
    const auto seated = ElementsAre(IsAt(Vec3(5, -2, 2)), IsAt(Vec3(3, 0, 2)));
    EXPECT_THAT(fit(R"({"nose_support_ids": [1]})", nose), seated);
    // Had this fit started from the result of the one before, the glasses would be four times
    // their size.
    EXPECT_THAT(fit(R"({"nose_support_ids": [1]})", nose), seated);

    // No ids at all, an index just past the two vertices, and a negative one: each is logged once
    // and keeps the last good shape.
    for (const char* unsuitable : {"{}", R"({"nose_support_ids": [2]})", R"({"nose_support_ids": [-1]})"}) {
        EXPECT_THAT(fit(unsuitable, nose), seated);
        EXPECT_EQ(app.TakeErrors().size(), 1u);
    }
    // 3e38 still fits in a float, but doubled along with the glasses it overflows.
    const char* farAway = R"({"nose_support_ids": {"keys": [5], "values": [{"x": 3e38, "y": 0, "z": 0}]}})";
    EXPECT_THAT(fit(R"({"nose_support_ids": [1]})", farAway), seated);
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("no usable place")));
    // With neither ids nor supports there is nothing to seat the glasses on, so they are only
    // scaled.
    EXPECT_THAT(fit("{}", "{}"), ElementsAre(IsAt(Vec3(2, 0, 0)), IsAt(Vec3(0, 2, 0))));
}

TEST_F(Fitting, ARigIsCopiedByNameEvenAfterTheLastAvatarWasDestroyed) {
    const auto rigged = [](const std::vector<std::string>& names) {
        const Ref<SceneObject> object = SceneObject::Create("Model");
        const Ref<SkinnedMeshRenderer> skin = object->AddComponent<SkinnedMeshRenderer>();
        MeshData mesh;
        std::vector<Ref<Transform>> bones;
        for (const std::string& name : names) {
            bones.emplace_back(&SceneObject::Create(name, &object->GetTransform())->GetTransform());
            // The size is read after the bone was added, so the poses count from 1, and a zero
            // matrix can only mean a bone that wasn't found.
            mesh.bindPoses.emplace_back(float(bones.size()));
        }
        skin->SetSharedMesh(Create<Mesh>(mesh));
        skin->SetBones(bones);
        return skin;
    };
    const Ref<SkinnedMeshRenderer> garment = rigged({"Hips", "Tail", "Head"});
    const Ref<SkinnedMeshRenderer> first = rigged({"Hips", "Head"});
    SkinnedMeshRendererExtend::CopyRigFrom(*garment, *first);
    EXPECT_TRUE(app.Logged("Can't copy rig, count of bones not equal"));
    EXPECT_TRUE(app.Logged("Can't copy rig, naming not equal"));

    // The garment now points at bones that go with this object, so the next copy can't ask them
    // for their names.
    first->GetObject().DestroyNow();
    const Ref<SkinnedMeshRenderer> second = rigged({"Head", "Hips"});
    SkinnedMeshRendererExtend::CopyRigFrom(*garment, *second);
    EXPECT_THAT(garment->Bones(), ElementsAre(second->Bones()[1].Get(), nullptr, second->Bones()[0].Get()));
    EXPECT_THAT(garment->SharedMesh()->Data().bindPoses, ElementsAre(Mat4(2), Mat4(0), Mat4(1)));
}

TEST(SecondUvs, SplitEveryVertexMetAgainEvenOneThatHoldsTheMarker) {
    const Vec2 marker(0.5f, 0);
    MeshData mesh{.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {5, 5, 5}},
                  .triangles = {0, 1, 2, 0, 2, 3}};
    // The first face gives vertices 0, 1 and 2 their coordinates. The second meets 0 and 2 again,
    // so they are copied to 5 and 6, the latter although its coordinates are the same. Vertex 0
    // holds the marker as a real value and must still count as met.
    const std::vector<UvFace> faces = {{{marker, {1, 0}, {1, 1}}}, {{Vec2(0.25f), {1, 1}, {0, 1}}}};
    WriteUv2(mesh, faces, marker);

    EXPECT_THAT(mesh.triangles, ElementsAre(0, 1, 2, 5, 6, 3));
    // Vertex 4 is in no triangle and is left with the marker.
    EXPECT_THAT(mesh.uv2, ElementsAre(marker, Vec2(1, 0), Vec2(1, 1), Vec2(0, 1), marker, Vec2(0.25f), Vec2(1, 1)));
    EXPECT_EQ(mesh.positions[6], mesh.positions[2]);
    EXPECT_THROW(WriteUv2(mesh, std::vector<UvFace>(3), marker), std::out_of_range);
}

TEST(SecondUvs, TheTransferToolRecordsOneModelsFacesAndAppliesThemToAnother) {
    // An authoring tool is content too, so it reads only the app's own files.
    TestApp app;
    const std::string model = app.DataFolder() + "/sunglasses";
    std::filesystem::copy(InstallFolder() + "/served/cdn/clothes/sunglasses", model);
    WriteFile(app.ContentFolder() + "/transfer.scene", fmt::format(R"(
        object Source {{ GltfAsset {{}} }}
        object Destination {{ GltfAsset {{}} }}
        object Tool {{
            UvTransfer {{
                source: Source, destination: Destination, reloadSourceUv: true, uvData: UvSourceData {{}}
                sourcePath: "file://{0}/model.gltf", desPath: "file://{0}/model.gltf"
            }}
        }})",
                                                                   model));
    app.Restart();
    app.AddScene("transfer");
    const auto filter = [&] { return app.Find("Destination")->GetComponentInChildren<MeshFilter>(); };
    ASSERT_TRUE(app.StepUntil([&] { return filter() != nullptr; }));

    const MeshData& mesh = filter()->SharedMesh()->Data();
    // Every triangle corner has its own vertex after the split. Source and destination are the
    // same model, so the coordinates recorded from one must equal the other's own.
    EXPECT_EQ(mesh.positions.size(), mesh.triangles.size());
    EXPECT_EQ(mesh.uv2, mesh.uv);
}

}  // namespace
}  // namespace Vorn::VTO
