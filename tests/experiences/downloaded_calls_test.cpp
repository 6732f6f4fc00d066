/*
 * Loads a scene from a test server whose calls all point at files in a folder outside the app, and
 * checks that each call is refused and the folder stays as it was. The fixture fills that folder
 * with real files, lists it, then serves the scene as packed content. The calls start by
 * themselves once the scene is loaded, so the test only waits, closes everything and compares the
 * listing and the logged errors.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

#include "backend/avatars/avatar_configuration.h"
#include "engine/gltf/gltf_asset.h"
#include "engine/remote/remote_content_system.h"
#include "engine/video/video_player.h"
#include "experiences/sharing/share_dialogue.h"
#include "platform/image/bitmap.h"
#include "platform/media/mp4_writer.h"
#include "support/model_builder.h"
#include "support/packed_content.h"
#include "support/scripted_share_sheet.h"
#include "support/test_app.h"
#include "support/test_server.h"

namespace Mirrorling {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;

// Each call names something outside the app's own folders, as a downloaded scene may.
constexpr const char* kProbe = R"(
    object Probe {{
        object Model {{ GltfAsset {{}} }}
        object Film {{ VideoPlayer {{ url: "file://{0}/film.mp4", playOnEnable: true }} }}
        object Settings {{ ListConfigurator {{ reader: WebConfigurationReader {{ urlToHost: "file://{0}" }}, list: [@probeAvatar] }} }}
        TesAnimator {{
            playOnStart: Start
            defaultCallback: [
                @screenCaptureEvents.PrevScreenshot("{0}/photo.png")
                @screenCaptureEvents.Replay("{0}/home")
                Model.GltfAsset.Load("file://{0}/model.glb")
            ]
        }}
    }}
)";

// The iterator gives entries in no fixed order, so the paths are sorted to make two listings
// comparable. Only paths are listed, so a file with changed content would not show up here.
std::vector<std::string> Tree(const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) paths.push_back(entry.path());
    std::ranges::sort(paths);
    return paths;
}

class ADownloadedScene : public testing::Test {
protected:
    ADownloadedScene() {
        // Every file a call names really exists and can be decoded, so a call that fails does so
        // because of where the file lies and not because it is missing or broken.
        WriteFile(outside / "home/notes.txt", "the user's own");
        WriteFile(outside / "photo.png", AsText(EncodePng(Bitmap(4, 4))));
        WriteFile(outside / "model.glb", ModelBuilder().Glb());
        WriteFile(outside / "probeAvatar.json", R"({"id": "taken"})");
        Mp4Writer film(outside / "film.mp4", {.width = 32, .height = 16});
        film.CommitFrame(std::make_shared<Bitmap>(32, 16, Color{1, 0, 0, 1}), 0);
        film.CommitFrame(std::make_shared<Bitmap>(32, 16, Color{0, 0, 1, 1}), 2'000'000'000);
        film.Finish();
        before = Tree(outside.Path());
        app.AddScene("home");
        Provide(std::make_unique<RemoteContentSystem>(server.Url(PackedContent::kCatalog)));
    }

    // The order of these members matters: the scene text takes in the path of outside, and the
    // server needs the folder of content.
    TempFolder outside;
    PackedContent content{{
        {"probe/probe.scene", fmt::format(kProbe, outside.Path())},
        {"probe/probe.assets", R"(AvatarConfiguration probeAvatar { id: "own" })"},
    }};
    TestServer server{content.Folder()};
    TestApp app{{.content = {{"home.scene", "object Recording : Recording {}"}}}};
    std::vector<std::string> before;
};

TEST_F(ADownloadedScene, CanNeitherReadNorDeleteAFileOutsideTheAppsFolders) {
    const auto& sheet = ScriptedShareSheet::Install().shared;
    const auto load = RemoteContentSystem::Current().LoadScene("probe", LoadMode::Additive);
    ASSERT_TRUE(app.StepUntil([&] { return load->done; }));
    ASSERT_EQ(load->error, "");
    // The video is opened on another thread, which knows nothing of the virtual clock.
    const Ref<VideoPlayer> film = app.Component<VideoPlayer>("Film");
    // The check passes only if the film has not started by the end of the wait. Without the real
    // pauses the steps could be over before the other thread had tried to open the file.
    EXPECT_FALSE(
        app.StepUntil([&] { return std::this_thread::sleep_for(std::chrono::milliseconds(2)), film->IsPlaying(); }, 2));

    const Ref<AvatarConfiguration> settings =
        app.Await(RemoteContentSystem::Current().LoadAsset<AvatarConfiguration>("probeAvatar"));
    // The file outside holds the id "taken", so "own" shows that the configuration kept its packed
    // value.
    EXPECT_EQ(settings->id, "own");
    const Ref<GltfAsset> model = app.Component<GltfAsset>("Model");
    ASSERT_TRUE(app.StepUntil([&] { return model->IsDone(); }));
    EXPECT_FALSE(model->CurrentScene());

    // A preview deletes its file when it is closed or its scene is left, so both happen before the
    // folder is compared.
    app.Component<Vorn::Recorder::ShareDialogue>()->Cancel();
    SceneManager::Current().Unload("probe");
    SceneManager::Current().Unload("home");
    app.Step(2);

    EXPECT_EQ(Tree(outside.Path()), before);
    EXPECT_EQ(ReadText(outside / "home/notes.txt"), "the user's own");
    EXPECT_EQ(sheet.size(), 0u);
    const std::vector<std::string> errors = app.TakeErrors();
    EXPECT_THAT(errors, Contains(HasSubstr("replays only what its recorders made")));
    EXPECT_THAT(errors, Contains(HasSubstr("previews only what its recorders made")));
    EXPECT_THAT(errors, Contains(HasSubstr("A video outside the app's own files is never played")));
    EXPECT_THAT(errors, Contains(HasSubstr("A configuration outside the app's own files is never read")));
    EXPECT_THAT(errors, Contains(HasSubstr("A file outside the app's own is never read")));
}

}  // namespace
}  // namespace Mirrorling
