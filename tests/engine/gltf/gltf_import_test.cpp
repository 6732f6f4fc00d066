/*
 * Runs the whole import against a local sandbox server: a GltfAsset downloads the model, its
 * buffer and its KTX2 texture, and the test then looks at the pixels on the finished material. The
 * fixture keeps the model as editable JSON, and Load serves its current state each time. Failures
 * are checked through the app's error log.
 */
#include "engine/gltf/gltf_import.h"

#include <gmock/gmock.h>

#include "engine/gltf/gltf_asset.h"
#include "engine/render/renderer.h"
#include "platform/image/ktx2.h"
#include "support/model_builder.h"
#include "support/sandbox.h"
#include "support/shell.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A .gltf model on the sandbox, with its buffer and a KTX2 texture in files of their own.
class RemoteGltf : public testing::Test {
protected:
    RemoteGltf() {
        model.json["buffers"][0]["uri"] = "model.bin";
        model.json["images"][0] = {{"uri", "skin.ktx2"}};
        model.json["textures"][0] = {{"extensions", {{"KHR_texture_basisu", {{"source", 0}}}}}};
        sandbox.ServeFile("/m/model.bin", std::string(AsText(model.buffer)));
    }

    /// The upper half is red with the given alpha, the lower half blue.
    void ServeTexture(float alpha, const std::string& options) {
        Bitmap picture(32, 32, {0, 0, 1, 1});
        // Rows count from the bottom, so rows 16 to 31 are the upper half.
        for (int i = 0; i < 16 * 32; ++i) picture.SetPixel(i % 32, 16 + i / 32, {1, 0, 0, alpha});
        const TempFolder folder;
        WriteFile(folder / "skin.png", EncodePng(picture));
        const std::string encoder = Ktx2Transcoder(InstallFolder() + "/data/npm");
        OutputOf("cd '" + folder.Path() + "' && '" + encoder + "' -ktx2 " + options + " skin.png");
        sandbox.ServeFile("/m/skin.ktx2", ReadText(folder / "skin.ktx2"));
    }

    bool Load() {
        // Written out anew on each call, so changes a test makes to `model` take effect with the
        // next Load.
        sandbox.ServeFile("/m/model.gltf", model.json.dump());
        return app.Await(asset->Load(sandbox.Url("/m/model.gltf")));
    }

    // The order matters: the app reads the sandbox's settings file when it is built, and the asset
    // needs a running app.
    ModelBuilder model;
    Sandbox sandbox;
    TestApp app{{.settingsFile = sandbox.SettingsFile()}};
    Ref<GltfAsset> asset = SceneObject::Create("Model")->AddComponent<GltfAsset>();
};

TEST_F(RemoteGltf, FetchesItsFilesAndUnpacksEachKindOfKtx2) {
    const std::pair<float, const char*> kinds[] = {{1, "-mipmap"}, {0.5, ""}, {0.5, "-uastc"}};
    for (const auto& [alpha, options] : kinds) {
        ServeTexture(alpha, options);
        ASSERT_TRUE(Load());
        app.Step();
        // Still one child after the second and third Load, so each import replaces the one before.
        ASSERT_EQ(asset->GetTransform().Children().size(), 1u);
        const Bitmap& pixels =
            asset->GetObject().GetComponentInChildren<Renderer>()->SharedMaterial()->GetTexture("_BaseMap")->Pixels();
        ASSERT_EQ(pixels.width, 32);
        // Samples the middle of each half, away from the edge between the colours; the tolerance
        // allows for lossy compression.
        EXPECT_LT(glm::distance(pixels.Pixel(8, 24).ToVec4(), Vec4(1, 0, 0, alpha)), 0.06) << options;
        EXPECT_LT(glm::distance(pixels.Pixel(8, 8).ToVec4(), Vec4(0, 0, 1, 1)), 0.06) << options;
    }
}

TEST_F(RemoteGltf, AMissingDamagedOrLocalFileFailsTheImportWithItsReason) {
    const auto expectFailure = [&](const char* reason) {
        EXPECT_FALSE(Load());
        EXPECT_TRUE(asset->IsDone());
        EXPECT_FALSE(asset->CurrentScene());
        EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr(reason)));
    };
    // No texture has been served yet, so its download is what fails.
    expectFailure("download failed");

    ServeTexture(1, "");
    sandbox.ServeFile("/m/skin.ktx2", sandbox.Send("GET", "/m/skin.ktx2").body.substr(0, 120));
    expectFailure("KTX2 texture is damaged");

    // The file exists and holds the right bytes, so the import can fail only because a remote
    // model points to a local path.
    WriteFile(app.DataFolder() + "/model.bin", model.buffer);
    model.json["buffers"][0]["uri"] = "file://" + app.DataFolder() + "/model.bin";
    expectFailure("outside its own place");
}

}  // namespace
}  // namespace Mirrorling
