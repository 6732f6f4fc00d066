/*
 * Raises the avatar select and load events on a freshly imported sample model and checks what
 * FacePreparation has changed on it. The fixture puts that component into a scene, instantiates
 * the model under a plain object and empties the face mesh of blend shapes. LoadAs then plays the
 * part of the loading code, and the accessors read the result back from the scene.
 */
#include <gmock/gmock.h>

#include "avatars/avatar_events.h"
#include "avatars/factory/self_fabricate.h"
#include "backend/avatars/avatar_configuration.h"
#include "engine/animation/animator.h"
#include "engine/gltf/gltf_import.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class FacePreparation : public testing::Test {
protected:
    FacePreparation() {
        // The scene has to exist before LoadAs raises an event, because the component in it is the
        // listener.
        app.AddScene("test");
        importer->InstantiateMainScene(&model->GetTransform());
        // Shapes found later can then only come from the load under test.
        Face().SharedMesh()->Edit().blendShapes.clear();
    }

    void LoadAs(std::string_view avatarId) {
        const auto selected = Create<AvatarConfiguration>();
        selected->SetUp("", "", std::string(avatarId), {});
        // The selection goes first: it carries the avatar id that decides what the following load
        // may change.
        app.Asset<AvatarConfigurationSelectEvent>("faceEvents/faceSelect")->InvokePrimary(selected);
        app.Asset<AvatarTransformLoadEvent>("faceEvents/faceLoad")->InvokePrimary(&model->GetTransform());
    }
    SkinnedMeshRenderer& Face() { return *app.Component<SkinnedMeshRenderer>("Body.001"); }
    const std::vector<BlendShape>& Shapes() { return Face().SharedMesh()->Data().blendShapes; }
    bool HasSkinShader() { return Face().SharedMaterial()->GetShader() == app.Asset<Shader>("face/skin.shader"); }

    TestApp app{
        {.content = {{"test.scene", "object P : FacePreparation(@faceEvents/faceLoad, @faceEvents/faceSelect) {}"}}}};
    Ref<GltfImport> importer = app.Asset<GltfImport>("faceSampleModel");
    Ref<SceneObject> model = SceneObject::Create("Model");
};

TEST_F(FacePreparation, GivesAModelSkinShapesAndABlinkOnceHoweverOftenItIsLoaded) {
    // Both are read before the load, which replaces the materials they come from.
    const Ref<Texture> skin = Face().SharedMaterial()->GetTexture("_BaseMap");
    const Ref<Material> tongue = app.Component<Renderer>("Tongue")->SharedMaterial();
    LoadAs("someone");
    LoadAs("someone");
    EXPECT_TRUE(HasSkinShader());
    EXPECT_EQ(Face().SharedMaterial()->GetTexture("_DiffuseMap"), skin);
    EXPECT_NE(app.Component<Renderer>("Tongue")->SharedMaterial(), tongue);
    // A second load that added the shapes again would give twice the template's count.
    ASSERT_EQ(Shapes().size(), app.Asset<Mesh>("faceTemplate")->Data().blendShapes.size());
    EXPECT_EQ(Shapes().front().frames.size(), 1u);
    EXPECT_TRUE(app.StepUntil([&] { return Face().BlendShapeWeight(0) > 90; }));
}

TEST_F(FacePreparation, TheEmbeddedAvatarOnlyGetsItsAnimator) {
    LoadAs(kEmbeddedAvatarId);
    EXPECT_TRUE(Face().GetComponent<Animator>());
    EXPECT_FALSE(HasSkinShader());
    EXPECT_TRUE(Shapes().empty());
}

TEST_F(FacePreparation, AnotherVertexCountCostsOnlyTheShapes) {
    // One extra position is enough to differ from the template mesh.
    Face().SharedMesh()->Edit().positions.emplace_back();
    LoadAs("someone");
    EXPECT_TRUE(app.Logged("There is other vertex count."));
    EXPECT_TRUE(Shapes().empty());
    EXPECT_TRUE(HasSkinShader());
}

TEST_F(FacePreparation, AModelThatLacksAPartIsLeftAsItIs) {
    // LoadAs follows without a frame in between, so the part must be gone at once.
    app.Find("Tongue")->DestroyNow();
    LoadAs("someone");
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Tongue")));
    EXPECT_FALSE(HasSkinShader());
    EXPECT_FALSE(Face().GetComponent<Animator>());
}

}  // namespace
}  // namespace Mirrorling
