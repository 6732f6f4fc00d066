/*
 * Draws small scenes and checks the outcome mostly by reading single pixels. A test calls Open
 * first, since it starts the app and loads the scene that holds the main camera; At and Picture
 * then draw through that camera into a small off-screen target. At draws afresh on each call, so a
 * change to an object, material or mesh between two checks shows in the next one. Tests about the
 * whole screen, with several cameras or the studio view, capture it from the render system
 * instead.
 */
#include <gmock/gmock.h>

#include "engine/gltf/gltf_asset.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/object_template.h"
#include "platform/window/window.h"
#include "support/model_builder.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

using testing::HasSubstr;

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// Compares all four channels as one distance, so alpha counts too. The 0.03 leaves room for 8-bit
// rounding, such as 0x80 being 0.502 rather than 0.5.
MATCHER_P(IsAbout, expected, "") {
    *result_listener << "which is " << arg.r << " " << arg.g << " " << arg.b << " " << arg.a;
    return glm::distance(arg.ToVec4(), expected.ToVec4()) < 0.03f;
}

/// A camera that sees the square from -1 to 1 along +z, and whatever `objects` adds.
class Rendering : public testing::Test {
protected:
    // The prelude comes before `objects`, so each scene can use Flat, Shape and the camera. The
    // default shader text holds nothing but a name, which is enough for tests that never draw with
    // it.
    void Open(const std::string& objects, const std::string& shader = "#pragma name \"Test\"") {
        const std::string prelude = R"(
            let Flat(color) = Material { shader: @shaders/unlit.shader, properties: { _BaseColor: $color } }
            template Shape(material, primitive = Quad) {
                MeshFilter { primitive: $primitive }
                MeshRenderer { material: $material }
            }
            object Camera { position: [0, 0, -5], Camera { isMain: true, orthographic: true } }
        )";
        app.emplace(TestApp::Options{.content = {{"test.scene", prelude + objects}, {"test.shader", shader}}});
        app->AddScene("test");
    }

    // Needs a main camera, so Open has to run before it.
    static Bitmap Picture() {
        const Ref<RenderTexture> target = Create<RenderTexture>(64, 64);
        Camera::Main()->RenderTo(*target);
        return target->ReadPixels();
    }

    // Turns camera units into pixels of the 64 by 64 picture: 0.25 becomes (0.25 + 1) * 32 = 40.
    // Both coordinates must stay below 1, because 1 would give pixel 64, one past the last.
    static Color At(float x, float y) { return Picture().Pixel((x + 1) * 32, (y + 1) * 32); }

    std::optional<TestApp> app;
};

// TurnedAway is nearest to the camera but shows its back, so it must not be drawn. Far has a
// negative x scale, which mirrors it, and must still count as facing the camera.
TEST_F(Rendering, NearerThingsHideFartherOnesAndTransparentOnesBlendOverThem) {
    Open(R"(
        object Veil : Shape(Material { shader: @shaders/unlit_transparent.shader, properties: { _BaseColor: #0000FF80 } }) {
            position: [1, 0, -1]
        }
        object Near : Shape($Flat(#FF0000)) { position: [0.5, 0.5, 0] }
        object Far : Shape($Flat(#00FF00)) { position: [0, 0, 1], scale: [-1.5, 1.5, 1] }
        object TurnedAway : Shape($Flat(#FFFFFF)) { rotation: [0, 180, 0], position: [0, 0, -2] })");
    EXPECT_THAT(At(0.25, 0.25), IsAbout(kRed));
    EXPECT_THAT(At(-0.25, -0.25), IsAbout(kGreen));
    // Veil spans x from 0.5 to 1.5 and lies in front of Near. Its alpha of 0x80 mixes half blue
    // with half of the red below, giving (0.5, 0, 0.5).
    EXPECT_THAT(At(0.6, 0.25), IsAbout(Color{0.5, 0, 0.5, 1}));
    EXPECT_THAT(At(-0.9, 0.9), IsAbout(Color::Black()));

    app->Find("Near")->SetLayer(3);
    // Hiding layer 3 takes Near out of this camera's picture while the object stays active, so Far
    // shows at the same point.
    Camera::Main()->hiddenLayers = {3};
    EXPECT_THAT(At(0.25, 0.25), IsAbout(kGreen));
    app->Find("Far")->SetActive(false);
    EXPECT_THAT(At(0.25, 0.25), IsAbout(Color::Black()));
}

TEST_F(Rendering, SlantedEdgesAreSmooth) {
    Open("object Square : Shape($Flat(#FFFFFF)) { rotation: [0, 0, 20] }");
    const Bitmap picture = Picture();
    // White on black without smoothing would hold nothing but 0 and 255, so values in between can
    // come only from blended edge pixels.
    EXPECT_GT(std::ranges::count_if(picture.pixels, [](int value) { return value > 30 && value < 225; }), 200);
}

// The grey #BCBCBC is about 0.5 in linear light, so a light of 0.4 that falls straight on the wall
// gives 0.5 * 0.4 = 0.2, and two give 0.4. Adding the encoded values instead would miss these
// sums.
TEST_F(Rendering, LightAddsUpInLinearColour) {
    Open(R"(
        object Wall : Shape(Material { shader: @shaders/lit.shader, properties: { _Smoothness: 0, _BaseColor: #BCBCBC } }) {}
        object Dark { AmbientLight { ambient: { intensity: 0 } } }
        object First { Light { intensity: 0.4 } }
        object Second { active: false, Light { intensity: 0.4 } })");
    const auto linear = [] { return At(0, 0).ToLinear().g; };
    EXPECT_NEAR(linear(), 0.2, 0.015);
    app->Find("Second")->SetActive(true);
    EXPECT_NEAR(linear(), 0.4, 0.025);
    // Turned by 180 degrees, the second light shines on the wall's back and adds nothing, which
    // leaves the 0.2 of the first.
    app->Find("Second")->GetTransform().SetEulerAngles({0, 180, 0});
    EXPECT_NEAR(linear(), 0.2, 0.015);
    // Dark sets the ambient light to zero. Without it some ambient light returns and lifts the
    // wall above the 0.2 of the first light.
    app->Find("Dark")->SetActive(false);
    EXPECT_GT(linear(), 0.3);
}

TEST_F(Rendering, AnImportedModelFollowsItsBonesBlendShapesAndEdits) {
    Open("object Model {}");
    ModelBuilder model;
    // The blend shape moves each of the three vertices down by 1 at full weight.
    model.Primitive()["targets"][0]["POSITION"] = model.AddFloats("VEC3", 3, {0, -1, 0, 0, -1, 0, 0, -1, 0});
    const Ref<GltfImport> import = Create<GltfImport>();
    import->LoadNow(model.Glb());
    Transform& holder = app->Find("Model")->GetTransform();
    holder.SetEulerAngles({0, 180, 0});
    import->InstantiateMainScene(&holder);
    const Ref<SkinnedMeshRenderer> body = app->Component<SkinnedMeshRenderer>("Body");
    // An unlit shader and point filtering keep the texture's plain colours, so the checks depend
    // on neither light nor blending between texels.
    body->SharedMaterial()->SetShader(Shader::Find("Unlit"));
    body->SharedMaterial()->GetTexture("_BaseMap")->SetFilter(FilterMode::Point);
    EXPECT_THAT(At(0.1, 0.1), IsAbout(kBlue));
    EXPECT_THAT(At(0.1, 0.7), IsAbout(kRed));

    // Moving the bone carries the red point from x = 0.1 to -0.9 and leaves nothing at the old
    // place.
    holder.Find("Scene/Armature/Bone")->SetLocalPosition({-1, 0, 0});
    EXPECT_THAT(At(-0.9, 0.7), IsAbout(kRed));
    EXPECT_THAT(At(0.1, 0.1), IsAbout(Color::Black()));
    // Weights run to 100, so 50 applies half of the shape and lowers the mesh by 0.5. Together
    // with the bone, the blue point goes from (0.1, 0.1) to (-0.9, -0.4).
    body->SetBlendShapeWeight(0, 50);
    EXPECT_THAT(At(-0.9, -0.4), IsAbout(kBlue));
    EXPECT_LT(glm::distance(body->BakePositions()[0], Vec3(-1, -0.5, 0)), 1e-4);

    // The model is turned by 180 degrees, so lowering x in the mesh moves the picture to the
    // right, from -0.9 back to 0.1.
    for (Vec3& position : body->SharedMesh()->Edit().positions) position.x -= 1;
    EXPECT_THAT(At(0.1, -0.4), IsAbout(kBlue));
    // The mesh has no vertex 99. The bad index must make the renderer leave the mesh out and
    // report one error, not read past the vertices.
    body->SharedMesh()->Edit().triangles[0] = 99;
    EXPECT_THAT(At(0.1, -0.4), IsAbout(Color::Black()));
    EXPECT_THAT(app->TakeErrors(), testing::ElementsAre(HasSubstr("out of range")));
}

TEST_F(Rendering, ARenderersOwnMaterialAndMeshLeaveTheSharedOnesAlone) {
    Open("object First : Shape($Flat(#FF0000)) { position: [-0.5, 0, 0] }");
    const Ref<SceneObject> second = Instantiate(*app->Find("First"));
    // The copy starts with the same material and mesh as First. If either were still shared after
    // the edits, First would turn green or move away from x = -0.5. A second call to OwnMaterial
    // has to return the same material, not another copy.
    Material* own = second->GetComponent<Renderer>()->OwnMaterial();
    own->SetMainColor(kGreen);
    for (Vec3& position : second->GetComponent<MeshFilter>()->OwnMesh()->Edit().positions) position.x += 1;
    EXPECT_EQ(second->GetComponent<Renderer>()->OwnMaterial(), own);
    EXPECT_THAT(At(-0.5, 0), IsAbout(kRed));
    EXPECT_THAT(At(0.5, 0), IsAbout(kGreen));
}

TEST_F(Rendering, AnOffCentreProjectionMovesPicturePointsAndRaysAlike) {
    Open("object Dot : Shape($Flat(#FF0000)) { scale: 0.3 }");
    Camera& camera = *Camera::Main();
    camera.orthographic = false;
    // Read after orthographic is switched off, so that the perspective matrix is the one being
    // changed.
    Mat4 projection = camera.ProjectionMatrix();
    // Column 2, row 1 shifts y in proportion to depth, and the perspective division makes that a
    // constant shift of the picture, here down by 0.5.
    projection[2][1] = 0.5f;
    camera.SetProjectionMatrix(projection);

    EXPECT_THAT(At(0, -0.5), IsAbout(kRed));
    // A height of -0.5 in the range from -1 to 1 is (-0.5 + 1) / 2 = 0.25 of the viewport. The 5
    // is the distance from the camera.
    EXPECT_LT(glm::distance(camera.WorldToViewportPoint({}), Vec3(0.5, 0.25, 5)), 1e-4);
    const Vec3 point(0.3, 0.4, 1);
    const Ray ray = camera.ScreenPointToRay(camera.WorldToScreenPoint(point));
    // The cross product vanishes when the point lies on the ray's line, so going to the screen and
    // back must use the same shifted projection.
    EXPECT_LT(glm::length(glm::cross(point - ray.origin, ray.direction)), 1e-3);
}

// Front stands behind Back, so the main camera alone would show red in the middle. Upper has the
// greater depth value, draws later, sees only layer 1 and keeps the colours already there, which
// puts green in the middle and leaves red in the corner.
TEST_F(Rendering, TheScreenStacksCamerasTurnsWithTheWindowAndSurvivesARestart) {
    Open(R"(
        object Back : Shape($Flat(#FF0000)) { scale: 20 }
        object Front : Shape($Flat(#00FF00)) { position: [0, 0, 2], scale: 0.2, layer: 1 }
        object Upper { position: [0, 0, -5], Camera { depth: 1, clearsColor: false, layers: [1], orthographic: true } })");
    for (int run = 0; run < 2; ++run) {
        Service<Window>().SetOrientation(ScreenOrientation::LandscapeLeft);
        const Bitmap screen = AppState<RenderSystem>().CaptureScreen();
        EXPECT_GT(screen.width, screen.height);
        EXPECT_THAT(screen.Pixel(screen.width / 2, screen.height / 2), IsAbout(kGreen));
        EXPECT_THAT(screen.Pixel(screen.width - 1, 0), IsAbout(kRed));
        // A restart drops the scene, so it is added again; the second run then checks that drawing
        // works with what the restarted app has built.
        app->Restart();
        app->AddScene("test");
    }
}

TEST_F(Rendering, ABlitCropsATextureThatWasUploadedInPiecesAndThenReplaced) {
    Open("");
    Bitmap pixels(8, 8, kBlue);
    pixels.SetPixel(7, 7, kRed);
    const Ref<Texture> source = Create<Texture>(Texture::WithMipmaps(pixels));
    source->SetFilter(FilterMode::Point);
    // The whole budget of 64 is used up, and the mipmapped texture needs more than that. The blit
    // follows without another call to Upload.
    EXPECT_EQ(source->Upload(64), 64u);
    const Ref<RenderTexture> target = Create<RenderTexture>(2, 2);
    // The first vector scales and the second shifts. Target pixel (1, 1) has its centre at 0.75,
    // which reads 0.75 * 0.25 + 0.75 = 0.9375, or source pixel 7, the red one. Pixel 0 reads
    // 0.8125, or source pixel 6, which is blue.
    AppState<RenderSystem>().Blit(*source, *target, Vec2(0.25), Vec2(0.75));
    EXPECT_THAT(target->ReadPixels().Pixel(0, 1), IsAbout(kBlue));
    EXPECT_THAT(target->ReadPixels().Pixel(1, 1), IsAbout(kRed));

    source->SetPixels(Bitmap(8, 8, kGreen));
    AppState<RenderSystem>().Blit(*source, *target);
    EXPECT_THAT(target->ReadPixels().Pixel(1, 1), IsAbout(kGreen));
}

TEST_F(Rendering, ABrokenShaderIsReportedWithItsLineAndSparesTheRest) {
    Open(R"(object Broken : Shape(Material { shader: @test.shader }) { position: [0, 0, -1] }
            object Sound : Shape($Flat(#00FF00)) {})",
         "#pragma name \"Test\"\n#include \"shaders/include/mesh.glsl\"\n\nnonsense;");
    EXPECT_THAT(At(0, 0), IsAbout(kGreen));
    EXPECT_THAT(app->TakeErrors(), testing::ElementsAre(testing::AllOf(HasSubstr("test.shader"), HasSubstr("0:4"))));
}

TEST_F(Rendering, EveryShaderOfTheAppCompilesWithAllSwitchesOffAndOn) {
    Open("");
    for (const ContentFile& file : AssetLibrary::OfApp().FilesEndingWith(".shader")) {
        // This shader is the bare text from Open, with nothing in it to compile.
        if (file.name == "test.shader") continue;
        const Ref<Shader> shader = app->Asset<Shader>(file.name);
        // Finding the shader by its own name must give the same one; two shaders with one name
        // would make the lookup ambiguous.
        EXPECT_EQ(Shader::Find(shader->Source().name).Get(), shader.Get()) << file.name << " shares its name";
        EXPECT_NO_THROW(shader->Program(0, {}));
        EXPECT_NO_THROW(shader->Program(~0u, {true, true, true, true, true, 4}));
    }
}

TEST_F(Rendering, ASamplePersonStandsLitOnASoftShadow) {
    Open(R"(object Studio : StudioCamera {}
            object Shadow { GroundShadow {} }
            object Person { GltfAsset { importer: @people/default/model.glb } })");
    const Bitmap screen = AppState<RenderSystem>().CaptureScreen();
    // Written before the colour checks, so the picture is there to look at when one of them fails.
    WriteFile(InstallFolder() + "/../screens/studio.png", EncodePng(screen));
    // Looks up a world point in the screen captured above, so the camera must not move in between.
    const auto seenAt = [&](Vec3 point) {
        const Vec3 pixel = Camera::Main()->WorldToScreenPoint(point);
        return screen.Pixel(pixel.x, pixel.y);
    };
    const Color neck = seenAt(app->Find("mixamorig:Neck")->GetTransform().Position());
    EXPECT_GT(neck.r, 0.35);
    // More red than blue tells lit skin from a grey or unlit surface.
    EXPECT_GT(neck.r, neck.b + 0.08);
    // The ground under the person has to be darker than the backdrop in the corner.
    EXPECT_LT(seenAt({0, 0, 0}).g, screen.Pixel(0, 0).g - 0.08);
}

}  // namespace
}  // namespace Mirrorling
