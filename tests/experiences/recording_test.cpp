/*
 * Records a scripted studio through the screen capture events and through the two record buttons,
 * then measures the resulting files. The fixture loads the studio, announces the red camera and
 * collects start and replay notices from the shared events asset. A test starts a recording
 * directly or by touch, steps the virtual clock, and then waits for the finished path, or checks
 * that no replay came and no file stayed behind.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "experiences/recording/record_button.h"
#include "experiences/recording/screen_capture.h"
#include "support/full_disk.h"
#include "support/ui_driver.h"
#include "support/videos.h"

namespace Vorn::Recorder {
namespace {

// Each camera fills the picture with one pure colour, so a pixel names the camera that was
// recorded. The solo source has volume 0 and does not play on its own, so once started it
// contributes nothing but its effect on the other sound.
constexpr const char* kStudio = R"(
    object Red { Camera { backgroundColor: #FF0000 } }
    object Blue { Camera { backgroundColor: #0000FF } }
    object Music { AudioListener; AudioSource { clip: @moves/music/mirror_ball.wav, loop: true, playOnEnable: true } }
    object Solo { AudioSource { clip: @moves/music/mirror_ball.wav, volume: 0, solo: true } }
    object Recorder { ScreenCapture { videoWidth: 48, _captureEvents: @screenCaptureEvents, _cameraEvent: @recordedCamera } }
    object Buttons : Screen() {
        object Tap : TapToRecordButton { UiRect { left: 20 }; ScreenRecSimpleButton { maxDuration: 2 } }
        object Held : HoldToRecordButton {}
    }
)";

// A scene that brings a recorder of its own, as downloaded content may.
constexpr const char* kOtherStudio = R"(
    object Recorder { ScreenCapture { videoWidth: 48, _captureEvents: ScreenCaptureEvents {}, _cameraEvent: @recordedCamera } }
)";

class ScreenRecording : public testing::Test {
protected:
    ScreenRecording() {
        app.AddScene("studio");
        // The camera is looked up by object name, so the studio has to be loaded first.
        Announce("Red");
        hub->OnStartRecord.Add(nullptr, [this] { ++starts; });
        hub->OnReplay.Add(nullptr, [this](const std::string& path) { replays.push_back(path); });
    }

    void Announce(const char* camera) {
        app.Asset<CameraComponentEvent>("recordedCamera")->Invoke(app.Component<Camera>(camera));
    }
    bool IsRecording(const char* button) const { return app.Component<RecordButton>(button)->IsRecording(); }
    std::vector<std::string> Files() const { return ListFiles(app.DataFolder() + "/recordings"); }
    // Emptying the list on return means that the next call waits for a new replay and cannot hand
    // back an old one. It throws because GoogleTest's fatal assertions work only in functions that
    // return void.
    std::string AwaitReplay() {
        if (!app.StepUntil([this] { return !replays.empty(); }, 5)) throw std::runtime_error("Nothing was replayed");
        return std::exchange(replays, {}).back();
    }
    // Gives work in the background half a second to end and fails if a replay arrives meanwhile.
    // Tests call it before they look for leftover files.
    void FinishWork() {
        EXPECT_FALSE(app.StepUntil([this] { return !replays.empty(); }, 0.5));
    }

    int starts = 0;
    std::vector<std::string> replays;
    TestApp app{{.content = {{"studio.scene", kStudio}, {"other_studio.scene", kOtherStudio}}}};
    UiDriver ui{app};
    Ref<ScreenCaptureEvents> hub = app.Asset<ScreenCaptureEvents>("screenCaptureEvents");
};

TEST(ScreenCaptureFormat, TheHeightFollowsTheCameraAndIsEven) {
    EXPECT_EQ(ScreenCapture::VideoFormat(720, 0.5f).height, 1440);
    // 720 / 1.7 is about 423.5, and the expected height is the even number below it, not the
    // nearest one, 424.
    EXPECT_EQ(ScreenCapture::VideoFormat(720, 1.7f).height, 422);
}

TEST_F(ScreenRecording, KeepsItsRealLengthAtAnyFrameRate) {
    for (const int framesPerSecond : {120, 45, 12, 2}) {
        SCOPED_TRACE(framesPerSecond);
        app.SetFrameSeconds(1.0 / framesPerSecond);
        hub->StartRecord();
        // Twice the frame rate is two seconds of virtual time: 240 steps at 120 frames a second,
        // but only 4 at 2. The limit of 62 frames below therefore means that fast rates are
        // thinned out to about 30 a second.
        app.Step(2 * framesPerSecond);
        const std::string path = app.Await(hub->StopRecord());

        EXPECT_NEAR(SecondsOf(path, "v"), 2, 0.05);
        EXPECT_NEAR(SecondsOf(path, "a"), 2, 0.05);
        EXPECT_LE(std::stoi(Probe(path, "v", "stream=nb_read_frames")), 62);
    }
}

TEST_F(ScreenRecording, FollowsTheAnnouncedCameraAndOutlastsIt) {
    app.SetFrameSeconds(0.5);  // so few frames that the writer never has to skip one
    hub->StartRecord();
    app.StepSeconds(1);
    Announce("Blue");
    app.StepSeconds(1);
    // The announced camera disappears while the recording runs. The expected length of 3 seconds
    // includes the last second, which has no camera.
    Destroy(app.Find("Blue"));
    app.StepSeconds(1);
    const std::string path = app.Await(hub->StopRecord());

    EXPECT_GT(FrameOf(path, 0).Pixel(20, 20).r, 0.9f);
    EXPECT_GT(FrameOf(path, 1.4).Pixel(20, 20).b, 0.9f);
    EXPECT_NEAR(SecondsOf(path, "v"), 3, 0.15);
}

TEST_F(ScreenRecording, HearsTheMusicUnlessASoloSourcePlays) {
    const auto recordedVolume = [&] {
        hub->StartRecord();
        app.StepSeconds(0.5);
        return MeanVolumeOf(app.Await(hub->StopRecord()));
    };
    // The music has to be measured before the solo source starts, since nothing stops that source
    // again.
    EXPECT_GT(recordedVolume(), -40);
    app.Component<AudioSource>("Solo")->Play();
    EXPECT_LT(recordedVolume(), -80);
}

TEST_F(ScreenRecording, AScreenshotReplacesTheOneBefore) {
    const std::string path = *hub->Screenshot();
    Announce("Blue");
    // The path stays the same, so the blue pixel below can come only from the second screenshot
    // having overwritten the first.
    EXPECT_EQ(hub->Screenshot(), path);

    const Bitmap picture = DecodeImage(ReadBytes(path));
    EXPECT_EQ(picture.width, 375);
    EXPECT_EQ(picture.Pixel(5, 5).b, 1);
}

TEST_F(ScreenRecording, TheTapButtonStopsAtTheSecondTapOrAtItsLimit) {
    ui.Tap("Tap");
    app.StepSeconds(1);
    // One second of the button's limit of 2 gives a progress of 0.5. The recording ends up
    // slightly longer than that second because the taps take time as well.
    EXPECT_NEAR(app.Asset<Material>("tapToRecordFace")->GetFloat("_Progress"), 0.5, 0.1);
    ui.Tap("Tap");
    const std::string tapped = AwaitReplay();
    EXPECT_NEAR(SecondsOf(tapped, "v"), 1.1, 0.2);

    // No second tap follows, so this recording ends through maxDuration.
    ui.Tap("Tap");
    const std::string timed = AwaitReplay();
    EXPECT_NEAR(SecondsOf(timed, "v"), 2, 0.1);
    // Each stops during a frame, before that frame's sound.
    for (const std::string& path : {tapped, timed}) EXPECT_NEAR(SecondsOf(path, "a"), SecondsOf(path, "v"), 0.002);
    EXPECT_EQ(app.Asset<Material>("tapToRecordFace")->GetFloat("_Click"), 0);
}

TEST_F(ScreenRecording, TheHoldButtonRecordsWhileHeldOrLocked) {
    const Vec2 button = ui.Locate("Hold");
    ui.TapAt(button);
    app.StepSeconds(0.5);
    ui.FingerDown(button);
    // The finger leaves the button within 0.02 seconds, before the press has lasted long enough to
    // count as a hold. The long wait that follows must then start nothing.
    ui.FingerMove({100, 0}, 0.02);
    app.StepSeconds(0.5);
    ui.FingerUp();
    EXPECT_EQ(starts, 0) << "neither a tap nor a slide off the button records";

    ui.FingerDown(button);
    app.StepSeconds(0.5);
    // FingerMove takes an offset from where the finger is, hence the subtraction.
    ui.FingerMove(ui.Locate("Lock") - button, 0.1);
    ui.FingerUp();
    app.StepSeconds(0.5);
    EXPECT_TRUE(IsRecording("Hold"));
    EXPECT_FALSE(ui.Sees("Lock"));
    ui.TapAt(button);
    // The path is not needed, but the call takes this replay off the list, so that the later wait
    // sees only the next one.
    AwaitReplay();

    ui.FingerDown(button);
    app.StepSeconds(1);
    ui.FingerUp();
    // The press lasts a full second, yet about 0.9 is expected, because recording starts only
    // after the button has been held for a moment.
    EXPECT_NEAR(SecondsOf(AwaitReplay(), "v"), 0.9, 0.1) << "the lock does not carry over";
    EXPECT_EQ(starts, 2);
}

TEST_F(ScreenRecording, TwoButtonsShareOneRecording) {
    ui.Tap("Tap");
    ui.FingerDown(ui.Locate("Hold"));
    app.StepSeconds(0.5);
    ui.FingerUp();
    AwaitReplay();
    EXPECT_FALSE(IsRecording("Tap"));
    EXPECT_EQ(Files().size(), 1u);
}

TEST_F(ScreenRecording, AnInterruptedRecordingLeavesNoFile) {
    ui.Tap("Tap");
    app.StepSeconds(0.5);
    app.Find("Buttons")->SetActive(false);
    FinishWork();
    EXPECT_TRUE(Files().empty()) << "the button left the screen";

    app.Find("Buttons")->SetActive(true);
    EXPECT_FALSE(IsRecording("Tap"));
    ui.Tap("Tap");
    app.StepSeconds(0.5);
    // A running recording already has a file in the folder, so the empty folder afterwards shows
    // that the file was deleted and not merely never created.
    EXPECT_EQ(Files().size(), 1u);
    SceneManager::Current().Unload("studio");
    FinishWork();
    EXPECT_TRUE(Files().empty()) << "the scene was left";

    WriteFile(app.DataFolder() + "/recordings/killed.mp4.partial", "half");
    app.AddScene("studio");
    EXPECT_TRUE(Files().empty()) << "the app was killed";
}

TEST_F(ScreenRecording, ASecondRecorderTakesOnlyWhatAKilledRunLeftBehind) {
    hub->StartRecord();
    app.StepSeconds(0.5);
    const std::string finished = app.Await(hub->StopRecord());
    hub->StartRecord();
    app.StepSeconds(0.5);
    const std::string killed = app.DataFolder() + "/recordings/killed.mp4.partial";
    WriteFile(killed, "half");

    // The new recorder has an events object of its own, so hub still drives the first one. As it
    // starts it has to tell three files apart: a finished one, one still being written and one
    // left by a killed run. Only the last may go.
    app.AddScene("other_studio");
    app.StepSeconds(0.5);
    const std::string running = app.Await(hub->StopRecord());
    EXPECT_TRUE(FileExists(finished)) << "a finished recording waits to be shared";
    EXPECT_NEAR(SecondsOf(running, "v"), 1, 0.1);
    EXPECT_NE(running, finished);
    EXPECT_FALSE(FileExists(killed));
    EXPECT_EQ(Files().size(), 2u);
}

TEST_F(ScreenRecording, AFailedRecordingLeavesNoFileAndFreesTheButton) {
    // Runs one recording that must fail with exactly one logged error containing the reason. The
    // fatal assertion leaves only this lambda, and it keeps errors[0] from being read when nothing
    // was logged.
    const auto expectFailure = [&](const char* reason) {
        ui.Tap("Tap");
        app.StepSeconds(1);
        ui.Tap("Tap");
        FinishWork();
        const std::vector<std::string> errors = app.TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(reason), std::string::npos) << errors[0];
        EXPECT_FALSE(IsRecording("Tap"));
        EXPECT_TRUE(Files().empty());
    };
    // No object has this name, so the recorder is left without a camera until Red is announced
    // again.
    Announce("Nothing");
    expectFailure("no camera");

    Announce("Red");
    hub->Screenshot();  // compiles the shaders, which the driver may write to its cache
    {
        const FullDisk full(2000);
        expectFailure("too large");
    }
    ui.Tap("Tap");
    EXPECT_TRUE(FileExists(AwaitReplay()));
}

}  // namespace
}  // namespace Vorn::Recorder
