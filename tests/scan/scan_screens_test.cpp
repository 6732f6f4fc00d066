/*
 * Runs the head and body scan scenes in a test app fed by a sample camera, and checks what the
 * user sees and hears and which video path each scan reports. The fixture installs its camera
 * before a scene is added, and the payloads of both "done" channels land in one list. Tests then
 * tap, step frames of a chosen length and wait for a text, a voice clip or playback. Services that
 * a test swaps, such as haptics, gyroscope, cameras and folders, are provided before its scene is
 * added.
 */
#include <gmock/gmock.h>

#include "core/settings.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object_template.h"
#include "engine/scene/runtime.h"
#include "engine/video/video_player.h"
#include "platform/window/window.h"
#include "scan/body/ui_body_assistant.h"
#include "scan/camera/sample_camera.h"
#include "scan/head/deep_lab_sample.h"
#include "support/scripted_camera.h"
#include "support/scripted_devices.h"
#include "support/shell.h"
#include "support/ui_driver.h"

namespace Vorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kTakePhoto = "Look into the camera and take photo";
constexpr const char* kReview = "Looks good or you want to do another take?";

/// The real screens and models, with the sample camera.
class ScanScreens : public testing::Test {
protected:
    // The members are declared below but already exist when this body runs, so `camera` can be
    // handed over and `done` captured.
    ScanScreens() {
        app.KeepWorkersInStep();
        Provide<Cameras>(std::make_unique<FixedCameras>(std::vector<std::shared_ptr<CameraDevice>>{camera}));
        // Both channels append to the same list. An exact match on `done` therefore also proves
        // that the other channel stayed silent and that nothing was reported twice.
        for (const char* channel : {"scanEvents/headDone", "scanEvents/bodyDone"}) {
            app.Asset<StringObjectEvent>(channel)->OnEvent.Add(nullptr, [this](auto& path) { done.push_back(path); });
        }
    }

    // Gets past the two choices that come up first, leaving the body scan running at 15 frames a
    // second.
    void OpenBodyScan() {
        app.SetFrameSeconds(1.0 / 15);
        app.AddScene("body_scan");
        ui.Tap("Female");
        ui.Tap("Skip");
    }

    /// The voice prompts, by file name, until one of that name begins.
    std::vector<std::string> ListenUntil(const std::string& last) {
        // Only a change of clip counts. The clip already set when the call begins isn't listed,
        // nor is a clip that follows itself, and changes between two calls go unheard.
        std::vector<std::string> heard;
        const Ref<AudioSource> voice = app.Component<AudioSource>("BodyScan");
        AudioClip* previous = voice->Clip();
        EXPECT_TRUE(app.StepUntil([&] {
            // `exchange` stores the current clip and returns the one of the frame before, so a
            // single expression both compares and remembers.
            if (std::exchange(previous, voice->Clip()) == voice->Clip()) return false;
            // Cuts the 14 characters of the folder off the name, so "scan/voice/en/intro.wav" is
            // heard as "intro.wav".
            heard.push_back(voice->Clip()->Name().substr(std::string("scan/voice/en/").size()));
            return heard.back() == last;
        })) << testing::PrintToString(heard);
        return heard;
    }

    // Has to stay ahead of `ui`, which is built from it.
    TestApp app;
    UiDriver ui{app};
    // Wraps the shared sample camera, so that a test can cover the lens in the middle of a scan.
    std::shared_ptr<CoverableCamera> camera = std::make_shared<CoverableCamera>(SampleCamera::Shared());
    std::vector<std::string> done;
};

TEST_F(ScanScreens, AHeadScanSurvivesABadPhotoADoubleTapAndARetake) {
    // `Provide` takes the object over. The reference is kept only to read the tick count later.
    auto& haptics =
        static_cast<Testing::ScriptedHaptics&>(Provide<Haptics>(std::make_unique<Testing::ScriptedHaptics>()));
    app.SetFrameSeconds(1.0 / 30);
    app.AddScene("head_scan");
    EXPECT_TRUE(Service<Window>().KeepsAwake());
    ASSERT_TRUE(ui.WaitFor("Align your head"));
    ui.Screenshot("scan-head-align");
    ASSERT_TRUE(ui.WaitFor("Move your head up and down", 20));
    app.StepSeconds(1);
    ui.Screenshot("scan-head-nod");
    ASSERT_TRUE(ui.WaitFor(kTakePhoto, 20));
    ui.Screenshot("scan-head-photo");
    EXPECT_GE(haptics.ticks, 7);

    // The shot has to be taken while the lens is covered, and the cover has to be off again before
    // the next one.
    camera->covered = true;
    ui.Tap("Shutter");
    ASSERT_TRUE(ui.WaitFor("We don't see your face. Please take another shot"));
    camera->covered = false;
    ui.Tap("Take another shot");
    app.StepSeconds(1);
    // Calls the screen directly, because two calls with no frame between them are the hardest
    // double tap. The video must still be that of one shot.
    for (int tap = 0; tap < 2; ++tap) app.Component<FaceAssistance::DeepLabSample>()->TakeWideEyesShoot();
    ASSERT_TRUE(ui.WaitFor(kReview));
    const std::string video = app.DataFolder() + "/tempVideos/head/rgb.mp4";
    // Eight frames in 0.8 s are ten a second, although the app itself steps at thirty.
    EXPECT_EQ(Probe(video, "v", "stream=duration,nb_read_frames"), "0.800000,8\n");
    ASSERT_TRUE(app.StepUntil([&] { return app.Component<VideoPlayer>()->IsPlaying(); }));
    ui.Screenshot("scan-head-review");

    ui.Tap("Retake");
    EXPECT_FALSE(app.Component<VideoPlayer>()->IsPlaying());
    ASSERT_TRUE(ui.WaitFor(kTakePhoto, 30));
    app.StepSeconds(1);
    ui.Tap("Shutter");
    ui.Tap("Looks good");
    // One path after two takes and a double tap: a take is reported when it is accepted, not when
    // it is recorded. The path is the same for both takes, so the probe below reads the retake.
    EXPECT_THAT(done, ElementsAre(video));
    // Eight packets, the first at 0.000125 s and the others from 0.100125 to 0.700125, which are
    // even steps of 0.1 s.
    EXPECT_THAT(Probe(video, "v", "packet=pts_time"), testing::MatchesRegex("0.000125\n(0.[1-7]00125\n){7}"));
}

// The voice leads the body scan, so asked whether the phone can be heard, the user can have it turned up to full.
TEST_F(ScanScreens, TurningTheSoundOnPutsTheVoicePromptsAtFullVolume) {
    Instantiate(*app.Asset<ObjectTemplate>("Sound"));
    app.SetFrameSeconds(1.0 / 15);
    app.AddScene("body_scan");
    // Two volumes decide how loud a prompt is, the listener's and the source's own. Both start
    // below full, so raising just one of them fails the test.
    AudioListener::SetVolume(0);
    const Ref<AudioSource> voice = app.Component<AudioSource>("BodyScan");
    voice->SetVolume(0.2f);
    ui.Tap("Female");
    ui.Tap("Turn the sound on");
    EXPECT_EQ(AudioListener::Volume(), 1);
    EXPECT_EQ(voice->Volume(), 1);
    EXPECT_FALSE(ui.Sees("Can you hear your phone?"));
}

TEST_F(ScanScreens, ABodyScanAsksForHigherArmsAndSkipsTheIntroductionsOnARetake) {
    OpenBodyScan();
    EXPECT_THAT(ListenUntil("intro.wav"), ElementsAre("intro.wav"));
    EXPECT_THAT(ListenUntil("come_closer.wav"), ElementsAre("come_closer.wav"));
    app.StepSeconds(0.2);
    ui.Screenshot("scan-body-distance");
    // The list is exact, so it also proves that no other prompt came between these two.
    EXPECT_THAT(ListenUntil("arms_higher.wav"), ElementsAre("arms_intro.wav", "arms_higher.wav"));
    EXPECT_TRUE(ui.WaitFor("Raise your arms"));
    EXPECT_THAT(ListenUntil("countdown.wav"), ElementsAre("legs_intro.wav", "assistant_done.wav", "countdown.wav"));
    EXPECT_TRUE(ui.WaitFor("7"));
    ui.Screenshot("scan-body-turn");
    ASSERT_TRUE(ui.WaitFor("Retake"));
    ASSERT_TRUE(app.StepUntil([&] { return app.Component<VideoPlayer>()->IsPlaying(); }));
    ui.Screenshot("scan-body-review");

    const auto screen = app.Component<BodyAssistance::UIBodyAssistant>();
    // Accepting twice reports twice, but only the first report carries the path. The second is an
    // empty string.
    screen->AcceptVideo();
    screen->AcceptVideo();
    EXPECT_THAT(done, ElementsAre(app.DataFolder() + "/tempVideos/body/rgb.mp4", ""));

    screen->DenyVideo();
    // The first take had prompts for distance, arms and legs between these two. After a denial
    // none of them may be heard.
    EXPECT_THAT(ListenUntil("assistant_done.wav"), ElementsAre("intro.wav", "assistant_done.wav"));
    EXPECT_TRUE(ui.Sees("Follow the voice instructions"));
}

TEST_F(ScanScreens, AnEmptyRoomNeverPasses) {
    Settings::Current().Set("camera.emptyRoom", "true");
    app.AddScene("head_scan");
    app.StepSeconds(2);
    EXPECT_TRUE(ui.Sees("Outline"));
    EXPECT_TRUE(ui.Sees("Frame your head"));

    // With the head scene gone, the lookups below can only find the body scan, and the last check
    // covers the closing of both.
    SceneManager::Current().CloseAll();
    OpenBodyScan();
    app.StepSeconds(2);
    EXPECT_FALSE(app.Component<BodyAssistance::BlazePoseSample>()->GetAssistant().IsStart);
    SceneManager::Current().CloseAll();
    EXPECT_FALSE(Service<Window>().KeepsAwake());
}

TEST_F(ScanScreens, NothingIsExaminedUntilThePhoneIsUpright) {
    auto gyroscope = std::make_unique<Testing::ScriptedGyroscope>();
    // The pointer is empty once it has been moved into `Provide`, but the object lives on there,
    // so the test steers it through this reference.
    Testing::ScriptedGyroscope& phone = *gyroscope;
    phone.available = true;
    Provide<Gyroscope>(std::move(gyroscope));
    app.AddScene("head_scan");
    app.StepSeconds(1);
    EXPECT_TRUE(ui.Sees("Hold your phone upright"));
    ui.Screenshot("scan-upright");

    const Quat upright = FromEuler({80, 0, 0});
    phone.attitude = upright;
    // The upright spells of 0.5 s and 0.3 s add up to 0.8 s, but the tilted frame between them
    // wipes out the first, so only 0.3 s count at the check.
    app.StepSeconds(0.5);
    phone.attitude = FromEuler({20, 0, 0});
    app.Step();
    phone.attitude = upright;
    app.StepSeconds(0.3);
    EXPECT_TRUE(ui.Sees("Hold your phone upright")) << "one tilted frame starts the wait again";
    EXPECT_FALSE(ui.Sees("Outline"));
    EXPECT_TRUE(ui.WaitFor("Align your head", 1));
    EXPECT_FALSE(ui.Sees("Hold your phone upright"));
}

TEST_F(ScanScreens, ARefusedCameraIsAskedForAgainAfterAVisitToTheSettings) {
    struct GuardedCameras final : FixedCameras {
        using FixedCameras::FixedCameras;
        // Answers with the flag's value at the time of the request, so a refusal can turn into a
        // grant between two requests.
        Task<bool> RequestPermission() override { co_return allowed; }
        bool allowed = false;
    };
    // Replaces the fixture's cameras but hands out the same device, so `camera` still tells
    // whether the screen started it.
    auto& cameras = static_cast<GuardedCameras&>(
        Provide<Cameras>(std::make_unique<GuardedCameras>(std::vector<std::shared_ptr<CameraDevice>>{camera})));
    auto& opener =
        static_cast<Testing::ScriptedUrlOpener&>(Provide<UrlOpener>(std::make_unique<Testing::ScriptedUrlOpener>()));
    app.AddScene("head_scan");
    EXPECT_THAT(app.TakeErrors(), ElementsAre("User did not grant camera permissions"));
    ui.Tap("Open settings");
    ui.Screenshot("scan-permission");
    EXPECT_EQ(opener.settingsOpened, 1);
    EXPECT_FALSE(camera->IsRunning());

    cameras.allowed = true;
    // A pause and a resume are what the app notices of a visit to the settings. The grant has to
    // be in place before the resume, which is what makes the screen ask again.
    Runtime::Current().SetPaused(true);
    Runtime::Current().SetPaused(false);
    EXPECT_TRUE(ui.WaitFor("Align your head"));
    EXPECT_FALSE(ui.Sees("Open settings"));
}

TEST_F(ScanScreens, AMissingModelIsExplainedOnBothScreens) {
    // Points the streaming folder at the data folder, where the models aren't found. It has to
    // happen before the scene starts to load them.
    Provide(std::make_unique<Folders>(Folders{.data = app.DataFolder(), .streaming = app.DataFolder()}));
    app.AddScene("head_scan");
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("face_detection.tflite: the file is missing")));
    EXPECT_TRUE(ui.WaitFor("could not be loaded"));
    ui.Screenshot("scan-problem");

    SceneManager::Current().CloseAll();
    OpenBodyScan();
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("pose_detection.tflite: the file is missing")));
    app.Step();
    EXPECT_TRUE(ui.CanTap("Go back"));
}

}  // namespace
}  // namespace Vorn
