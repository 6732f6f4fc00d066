// The try-on's components in arrangements that the app's own scenes don't use.

#include <gmock/gmock.h>

#include "engine/render/skinned_mesh_renderer.h"
#include "support/sandbox.h"
#include "support/test_app.h"
#include "tryon/garments/cloth_factory.h"
#include "tryon/garments/garment_asset.h"
#include "tryon/overlay/uv_source_data.h"
#include "tryon/retargeting/fit_data.h"

namespace Vorn::VTO {
namespace {

using testing::ElementsAre;

// The rows' raw bytes, as the content of a served file. The length is passed along, so the zero
// bytes in a row don't end the string.
template <class Row>
std::string FileOf(const std::vector<Row>& rows) {
    return {reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(Row)};
}

Ref<MeshFilter> GiveMesh(SceneObject& object, MeshData mesh) {
    object.AddComponent<MeshRenderer>()->SetSharedMaterial(Create<Material>(Shader::Find("Vorn/AvatarPBR")));
    const Ref<MeshFilter> filter = object.GetOrAddComponent<MeshFilter>();
    filter->SetSharedMesh(Create<Mesh>(std::move(mesh)));
    return filter;
}

TEST(TryOnSetups, AStaticAvatarIsPreparedAndWearsTheFirstGarmentFitted) {
    // Declared before the app, which takes its settings file from here and so is also destroyed
    // first.
    Sandbox sandbox;
    sandbox.Answer("/clothes/list", {200, R"([{"id": "pin", "model": "pin", "placement": "torso"},
                                              {"id": "coral-tee", "model": "tee", "placement": "torso"}])"});
    // One row of zeros ties the pin's single vertex to template vertex 0 eight times, so it should
    // land on that vertex, moved by the mirrored offset.
    sandbox.ServeFile("/clothes/pin/idx.dat", FileOf(std::vector<TieRow>(1)));
    sandbox.ServeFile("/clothes/pin/offsets.dat", FileOf(std::vector<Vec3>{{0.5f, 0, 0}}));
    // The components are joined by the channels they share. The factory, InitialStateRestore and
    // ClothRetargetingSystem meet on the garmentEvents channels, the choice for the torso goes out
    // on topEvents, and the avatarEvents channels tie the fit to AvatarsPrepareStatic.
    TestApp app({.content = {{"static.assets", "UvSourceData faces {}"}, {"static.scene", R"(
        let Avatar = { avatarSelectEvent: @avatarEvents/transformSelect, avatarLoadEvent: @avatarEvents/load }
        let Created = {
            clothPropertiesCreatedEvent: @garmentEvents/propertiesCreated
            clothGltfCreatedEvent: @garmentEvents/gltfCreated
        }
        object Body {}
        object Fitting {
            InitialStateRestore {
                $Created
                placement: [torso], clothPropertiesSelect: [@topEvents/properties]
                clothTransformSelect: [@topEvents/transform], clothGltfSelect: [@topEvents/gltf]
            }
            ClothRetargetingSystem {
                $Avatar
                server: @assetsServer
                clothPropertiesCreate: @garmentEvents/propertiesCreated
                clothTransformCreate: @garmentEvents/transformCreated
            }
            AvatarsPrepareStatic { $Avatar; avatarShader: @tryon/fitting_body.shader, _dataMesh: @faces }
            InitVto { server: @assetsServer }
        }
        object Garments {
            active: false
            ClothFactory {
                $Created
                server: @assetsServer, createEmpty: []
                clothTransformCreatedEvent: @garmentEvents/transformCreated
                factoryFinishedEvent: @garmentEvents/factoryFinished
            }
        })"}},
                 .settingsFile = sandbox.SettingsFile()});
    app.AddScene("static");

    app.Component<InitVto>()->InitServer();
    ASSERT_TRUE(app.StepUntil([&] { return app.Asset<AssetsServer>("assetsServer")->Assets().Items().size() == 2; }));
    // The factory's object starts inactive and is switched on only when both records are there, so
    // the factory meets a complete catalogue.
    app.Find("Garments")->SetActive(true);
    const auto worn = app.Asset<GltfChannel>("topEvents/gltf");
    // Nothing was picked up to here; the first torso garment goes on by itself.
    ASSERT_TRUE(app.StepUntil([&] { return worn->LastPrimary() != nullptr; }));
    EXPECT_EQ(worn->LastPrimary()->Name(), "pin");
    EXPECT_EQ(sandbox.Requests("/clothes/list").size(), 1u);

    // Far more vertices than the template has, all in one place. Whichever of them the centroids
    // name, the blend is (1, 2, 3), and the offset takes x to 1 - 0.5 = 0.5.
    constexpr std::size_t kMoreThanTheCentroidsName = 50'000;
    const Ref<MeshFilter> pin = GiveMesh(*app.Find("pin"), {.positions = {Vec3(0)}});
    const Ref<MeshFilter> body =
        GiveMesh(*app.Find("Body"),
                 {.positions = std::vector(kMoreThanTheCentroidsName, Vec3(1, 2, 3)), .triangles = {0, 1, 2}});
    // One face for the body's one triangle. Its third corner is vertex 2, whose coordinates are
    // checked at the end.
    app.Asset<UvSourceData>("faces")->faces = {{{Vec2(0.25f), Vec2(0.5f), Vec2(0.75f)}}};
    // Sent last, because it sets off the fit and the preparation of the body, which use the meshes
    // and faces given above.
    app.Asset<TransformChannel>("avatarEvents/transformSelect")->InvokePrimary(&body->GetTransform());

    const auto pinAt = [&] { return pin->SharedMesh()->Data().positions.front(); };
    // The garment's fit and the body's second texture coordinates are prepared apart, in either order.
    ASSERT_TRUE(app.StepUntil([&] { return pinAt() != Vec3(0) && body->SharedMesh()->Data().uv2.size() > 2; }));
    EXPECT_LT(glm::distance(pinAt(), Vec3(0.5f, 2, 3)), 1e-5f);
    EXPECT_EQ(body->SharedMesh()->Data().uv2.at(2), Vec2(0.75f));
    // The preparation also replaces the shader that GiveMesh had set.
    EXPECT_EQ(body->GetComponent<Renderer>()->SharedMaterial()->GetShader(), Shader::Find("Vorn/AvatarTryOn"));
}

TEST(TryOnSetups, ASkinTransferTakesTheAvatarsBonesWhenItFirstShows) {
    TestApp app({.content = {{"transfer.scene", R"(
        object Avatar {
            SkinnedMeshRenderer { bones: [Avatar/Hips, Avatar/Head] }
            object Hips {}
            object Head {}
        }
        object Hat {
            active: false
            SkinnedMeshRenderer { bones: [Hat/Head] }
            SkinMeshTransfer { avatarSkin: Avatar }
            object Head {}
        })"}}});
    app.AddScene("transfer");
    const Ref<SkinnedMeshRenderer> avatar = app.Component<SkinnedMeshRenderer>("Avatar");
    const Ref<SkinnedMeshRenderer> hat = app.Component<SkinnedMeshRenderer>("Hat");
    avatar->SetSharedMesh(Create<Mesh>(MeshData{.bindPoses = {Mat4(1), Mat4(2)}}));
    // This mesh brings no bind poses of its own, so the one found at the end must be the avatar's.
    hat->SetSharedMesh(Create<Mesh>(MeshData()));

    // The transfer runs on this activation, so both meshes have to be in place before it. Head is
    // the hat's first bone but the avatar's second: the expected bone and the pose of 2 show that
    // bones are matched by name and not by position.
    hat->GetObject().SetActive(true);
    EXPECT_THAT(hat->Bones(), ElementsAre(avatar->Bones()[1].Get()));
    EXPECT_THAT(hat->SharedMesh()->Data().bindPoses, ElementsAre(Mat4(2)));
}

}  // namespace
}  // namespace Vorn::VTO
