/*
 * Drives the avatar load queue through its event assets: a selection goes in, and load outcomes
 * and progress come out. The fixture's listeners write both into lists that the tests compare.
 * Models are built in memory and served by a sandbox, so the tests can also count downloads, spoil
 * the cache and look at the materials of the imported objects.
 */
#include "avatars/loading/avatars_load_queue.h"

#include <gmock/gmock.h>

#include "avatars/cache/caching_download_provider.h"
#include "engine/render/renderer.h"
#include "support/model_builder.h"
#include "support/sandbox.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class LoadQueue : public testing::Test {
protected:
    LoadQueue() {
        app.AddScene("queue");
        const auto load = app.Asset<AvatarTransformLoadEvent>("testLoad");
        load->OnPrimaryEvent.Add(nullptr, [this](Ref<Transform> avatar) {
            outcomes.push_back(avatar->Name());
            // Failures add nothing here, so the indices match those of outcomes only while no load
            // has failed.
            progressAtOutcome.push_back(progress.size());
        });
        load->OnSecondaryEvent.Add(nullptr,
                                   [this](Ref<Transform> avatar) { outcomes.push_back("!" + avatar->Name()); });
        app.Asset<FloatObjectEvent>("testProgress")->OnEvent.Add(nullptr, [this](float at) { progress.push_back(at); });
    }

    static Ref<GltfCustomAsset> Avatar(const std::string& name, Ref<AvatarGltfImport> importer) {
        const Ref<GltfCustomAsset> asset = SceneObject::Create(name)->AddComponent<GltfCustomAsset>();
        asset->SetImporter(importer);
        return asset;
    }

    /// An avatar whose model the sandbox serves under its name.
    Ref<GltfCustomAsset> Served(const std::string& name, const Bytes& model = ModelBuilder().Glb()) {
        sandbox.ServeFile("/models/" + name, std::string(AsText(model)));
        // The query is there to be searched for in the log, which must leave it out.
        const std::string url = sandbox.Url("/models/" + name + "?signature=SECRET");
        const auto record = std::make_shared<VornAvatar>(ScanMetaData());
        record->Scan->id = name;
        record->UrlsOf(ModelFormat::Glb) = std::make_shared<FileSet>(url, "");
        return Avatar(
            name, Create<AvatarGltfImport>(url, std::make_shared<CachingDownloadProvider>(record, ModelFormat::Glb)));
    }

    void Select(Ref<GltfCustomAsset> asset) { app.Asset<AvatarGltfSelectEvent>("testSelect")->InvokePrimary(asset); }
    void AwaitOutcomes(std::size_t count) {
        ASSERT_TRUE(app.StepUntil([&] { return outcomes.size() >= count; }));
    }

    std::vector<std::string> outcomes;  // a failure begins with "!"
    std::vector<float> progress;
    std::vector<std::size_t> progressAtOutcome;  // how much progress was reported by each loaded outcome
    // Stands before app, whose initializer asks it for the settings file. As app is destroyed
    // first, the sandbox and the lists above also outlive the listeners that capture this.
    Sandbox sandbox;
    TestApp app{{
        .content = {{"queue.assets", R"(AvatarTransformLoadEvent testLoad {}
                                        FloatObjectEvent testProgress {}
                                        Avatars.Events.AvatarGltfSelectEvent testSelect {})"},
                    {"queue.scene", R"(object Queue { AvatarsLoadQueue {
                        loadTransformEvent: @testLoad, loadingProgress: @testProgress, avatarGltfSelected: @testSelect } })"}},
        .settingsFile = sandbox.SettingsFile(),
    }};
};

TEST_F(LoadQueue, OfQuickSelectionsOnlyTheFirstAndTheLastLoadableOneLoad) {
    const std::array avatars{Served("A"), Served("B"), Served("C"), Served("D")};
    // A starts at once. B, C and D arrive during its load and each takes the waiting place of the
    // one before, so B and C are never requested.
    for (const auto& avatar : avatars) Select(avatar);
    // An importer without a URL can't be loaded and must not push D out of the waiting place.
    Select(Avatar("NotReady", Create<AvatarGltfImport>()));
    AwaitOutcomes(2);
    EXPECT_THAT(outcomes, ElementsAre("A", "D"));
    EXPECT_EQ(sandbox.Requests("/models/").size(), 2u);
    EXPECT_TRUE(avatars[3]->GetTransform().Find("Scene/Armature/Body"));
    // The download may report its end more than once, but only the first avatar's own: the skipped selection
    // silences the waiting one.
    EXPECT_GE(std::ranges::count(progress, 1.0f), 1);
    ASSERT_EQ(progressAtOutcome.size(), 2u);
    EXPECT_EQ(progressAtOutcome[1], progressAtOutcome[0]) << "the skipped selection silences the waiting one";

    progress.clear();
    // A is loaded already, so selecting it again reports -1 as progress and no further outcome.
    // The five frames leave time for a wrong one.
    Select(avatars[0]);
    app.Step(5);
    EXPECT_THAT(progress, ElementsAre(-1));
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(LoadQueue, ObjectsThatShareAnImporterDownloadOnce) {
    const Ref<GltfCustomAsset> first = Served("A"), second = Avatar("Twin", first->Importer());
    Select(first);
    AwaitOutcomes(1);
    // The twin still holds the importer, so the downloaded model and its texture must survive the
    // object that was loaded first.
    Destroy(&first->GetObject());
    app.Step();
    Select(second);
    AwaitOutcomes(2);
    EXPECT_EQ(sandbox.Requests("/models/").size(), 1u);
    EXPECT_TRUE(second->GetObject().GetComponentInChildren<Renderer>()->SharedMaterial()->GetTexture("_BaseMap"));
}

TEST_F(LoadQueue, ACorruptCachedModelFailsOnceAndIsThenFetchedAgain) {
    // Planted before the first load, so that the provider finds this file in the cache and doesn't
    // ask the sandbox.
    WriteFile(app.DataFolder() + "/Avatars/A/Glb/Unknown&7", "corrupt");
    const Ref<GltfCustomAsset> avatar = Served("A");
    Select(avatar);
    AwaitOutcomes(1);
    // The last message has to match exactly, so the address is quoted without its query.
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("not a glTF model"), "Importer finished with error? True",
                                              "Loading of " + sandbox.Url("/models/A") + " is failed"));
    EXPECT_FALSE(app.Logged("SECRET"));
    EXPECT_FALSE(FileExists(app.DataFolder() + "/Avatars/A/Glb/Unknown&7"));

    // With the bad file gone, the same avatar object can be selected again and gets its model from
    // the sandbox.
    Select(avatar);
    AwaitOutcomes(2);
    EXPECT_THAT(outcomes, ElementsAre("!A", "A"));
}

TEST_F(LoadQueue, AnAvatarOrTheQueueMayGoInTheMiddleOfALoad) {
    const Ref<GltfCustomAsset> doomed = Served("A"), last = Served("C");
    Select(doomed);
    Select(Served("B"));
    // B waits behind the doomed load. It must still get its turn, and the destroyed avatar must
    // report nothing.
    Destroy(&doomed->GetObject());
    AwaitOutcomes(1);

    Select(last);
    Destroy(app.Find("Queue"));
    // The import runs to its end without the queue, but nothing announces it any more, so C never
    // joins the outcomes.
    EXPECT_TRUE(app.StepUntil([&] { return last->Loaded(); }));
    EXPECT_THAT(outcomes, ElementsAre("B"));
}

TEST_F(LoadQueue, MaterialsTakeTheirValuesFromTheModel) {
    ModelBuilder model;
    model.json["materials"] = nlohmann::json::parse(R"([
        {"name": "Hair", "alphaMode": "MASK", "alphaCutoff": 0.3, "emissiveFactor": [0, 1, 0],
         "pbrMetallicRoughness": {"roughnessFactor": 0.25, "baseColorFactor": [0.5, 0.5, 0.5, 1]},
         "occlusionTexture": {"index": 0, "strength": 0.5, "texCoord": 1}},
        {"alphaMode": "BLEND", "emissiveTexture": {"index": 0}}])");
    auto& primitives = model.json["meshes"][0]["primitives"];
    // The right side is built as a new array before it is assigned, so the three entries are
    // copies of the original primitive.
    primitives = {primitives[0], primitives[0], primitives[0]};
    primitives[1]["material"] = 1;
    // A primitive without a material still has to get one with the avatar shader.
    primitives[2].erase("material");
    const Ref<GltfCustomAsset> avatar = Served("A", model.Glb());
    Select(avatar);
    AwaitOutcomes(1);

    const auto materials = avatar->GetObject().GetComponentInChildren<Renderer>()->SharedMaterials();
    ASSERT_EQ(materials.size(), 3u);
    for (const auto& material : materials) EXPECT_EQ(material->GetShader()->Source().name, "Vorn/AvatarPBR");
    const Material &mask = *materials[0], &blend = *materials[1];
    EXPECT_EQ(mask.Name(), "Hair");
    EXPECT_EQ(mask.GetVector("_BaseColor"), Vec4(0.5, 0.5, 0.5, 1));
    // Smoothness is one minus roughness: 1 - 0.25 = 0.75.
    EXPECT_EQ(mask.GetFloat("_Smoothness"), 0.75f);
    EXPECT_EQ(mask.GetFloat("_Cutoff"), 0.3f);
    EXPECT_EQ(mask.GetFloat("_OcclusionStrength"), 0.5f);
    EXPECT_EQ(mask.GetFloat("_OcclusionMapUVChannel"), 1);
    // An emissive factor alone switches EMISSION on here; for the second material the texture
    // alone does.
    EXPECT_TRUE(mask.IsKeywordEnabled("OCCLUSION") && mask.IsKeywordEnabled("EMISSION"));
    EXPECT_TRUE(mask.IsPassEnabled("MOTIONVECTORS"));

    EXPECT_EQ(blend.GetVector("_BaseColor"), Vec4(1));
    // The model leaves these values out, so they are not written to the material, unlike the base
    // colour and the cutoff, which get defaults.
    EXPECT_FALSE(blend.IsSet("_Metallic") || blend.IsSet("_Smoothness") || blend.IsSet("_EmissionColor"));
    EXPECT_TRUE(blend.IsKeywordEnabled("EMISSION"));
    EXPECT_EQ(blend.GetFloat("_Cutoff"), 0);
    EXPECT_EQ(blend.GetTag("MotionVector"), "User");
    EXPECT_FALSE(blend.IsPassEnabled("MOTIONVECTORS"));
}

}  // namespace
}  // namespace Mirrorling
