/*
 * Runs the scan's recorder in a small scene with scripted cameras and checks what ends up on disk.
 * Tests steer it through a shared event asset: they open the scene with a set of cameras, choose a
 * body part, start and stop, and then read back the video, the camera parameters, the photos or
 * the zip. Frames flow from the camera through the recording component into a folder for each
 * part, and the zip gathers those folders. The scene must be open before a recording starts, and
 * time moves only as the test app is stepped.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "core/json.h"
#include "core/worker.h"
#include "platform/camera/file/video_file_camera.h"
#include "platform/media/mp4_writer.h"
#include "scan/recorder/camera_params.h"
#include "scan/recorder/rec_files.h"
#include "scan/recorder/record_video.h"
#include "support/full_disk.h"
#include "support/scripted_camera.h"
#include "support/shell.h"
#include "support/test_app.h"

namespace Vorn::Recorder {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// The asset named here is the one the fixture holds as its hub, so a call on the hub reaches this
// component and its reports come back the same way.
constexpr const char* kScene = R"(
    object Recorder : Screen() {
        Image {}
        ImageFitter {}
        RecordVideo { recorderEvents: @scanRecorder, imageFitter: self, playOnStart: true }
    }
)";

class ScanRecorder : public testing::Test {
protected:
    ScanRecorder() {
        // Subscribed before a scene is opened, so problems raised while the scene starts are
        // caught too.
        hub->OnProblem.Add(nullptr, [this](const std::string& problem) { problems.push_back(problem); });
    }

    // The cameras go in before the scene, because the component plays on start and picks its
    // camera then. A test may call this again after closing the scenes.
    void Open(std::vector<std::shared_ptr<CameraDevice>> devices) {
        Provide<Cameras>(std::make_unique<FixedCameras>(std::move(devices)));
        app.AddScene("recorder");
        recorder = app.Component<RecordVideo>();
    }

    // Returns the path of the saved video. If saving fails, the exception comes out of the await
    // here.
    std::string Record(BodyPart part, double seconds = 0.2) {
        hub->SetBodyPart(part);
        hub->StartRecord();
        app.StepSeconds(seconds);
        return app.Await(hub->StopRecord());
    }

    // Gives an empty string when nothing has changed since the last zip.
    std::string Zip() { return app.Await<std::string>(RecFiles::Current().SaveZip()); }

    // Paths are relative to the data folder. Directories are skipped, so an empty folder left
    // behind doesn't count as a file.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(app.DataFolder())) {
            if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(app.DataFolder()));
        }
        return names;
    }

    // Declared first because the hub and the captures path are initialised from it.
    TestApp app{{.content = {{"recorder.scene", kScene}}}};
    Ref<DeviceRecEvents> hub = app.Asset<DeviceRecEvents>("scanRecorder");
    std::shared_ptr<ScriptedCamera> camera = std::make_shared<ScriptedCamera>();
    Ref<RecordVideo> recorder;
    std::vector<std::string> problems;
    const std::string captures = app.DataFolder() + "/tempVideos";
};

TEST_F(ScanRecorder, TakesTenFramesASecondAndPlaysThemAtThirty) {
    Open({camera});
    hub->SetBodyPart(BodyPart::Body);
    hub->StartRecord();
    EXPECT_THAT(camera->locks, ElementsAre(CameraLock::WhiteBalance, CameraLock::Exposure));
    // Frames fall at 0, 0.1 and so on up to 2.9 seconds, which makes 30. Stopping halfway between
    // two frames keeps rounding from changing the count.
    app.StepSeconds(2.95);
    EXPECT_EQ(app.Await(hub->StopRecord()), captures + "/body/rgb.mp4");
    EXPECT_EQ(Probe(captures + "/body/rgb.mp4", "v", "stream=width,nb_read_frames"), "36,30\n");
    // Played at thirty a second, frames lie 1/30 s apart, so three seconds of filming last one.
    EXPECT_THAT(Probe(captures + "/body/rgb.mp4", "v", "packet=pts_time"),
                StartsWith("0.000000\n0.033333\n0.066667\n"));
    EXPECT_THAT(camera->locks, IsEmpty());
}

TEST_F(ScanRecorder, UsesTheFirstFrontCameraAndDescribesTheLast) {
    auto back = std::make_shared<ScriptedCamera>(), wide = std::make_shared<ScriptedCamera>();
    back->front = false;
    wide->optics = {2.5f, {4.5f, 3.25f}, {4000, 3000}};
    Open({back, camera, wide});
    EXPECT_TRUE(camera->IsRunning());

    recorder->SetBodyType("female");
    Record(BodyPart::Head);
    // The numbers are the optics of the last front camera, although the first one filmed. The
    // device model differs between machines, so any text passes.
    EXPECT_THAT(
        ReadText(captures + "/head/camera_parameters.json"),
        testing::MatchesRegex(R"(\{"focalLength":2.5,"physicalSize":\[4.5,3.25\],"pixelArraySize":\[4000,3000\],)"
                              R"("deviceModel":".+","appVersion":"Editor build","wideEyesLastFrame":true,)"
                              R"("bodyType":"female"\})"));

    recorder->SwitchCamera();
    EXPECT_TRUE(wide->IsRunning());
    EXPECT_FALSE(camera->IsRunning());
}

TEST_F(ScanRecorder, WithoutAFrontCameraNothingRunsAndNoOpticsAreInvented) {
    camera->front = false;
    // A value that would show up in the file below if the back camera's optics were used; zero and
    // empty lists are expected instead.
    camera->optics.focalLength = 4;
    Open({camera});
    EXPECT_THAT(app.TakeErrors(), ElementsAre("There is no needed device"));
    EXPECT_THAT(problems, ElementsAre(HasSubstr("No front camera")));

    CameraIntrinsic::CameraParams::SaveCameraParams(captures, "auto");
    const Value written = Json::Parse(ReadText(captures + "/camera_parameters.json"));
    EXPECT_EQ(written["focalLength"].AsNumber(), 0);
    EXPECT_THAT(written["physicalSize"].AsList(), IsEmpty());
    EXPECT_THAT(written["pixelArraySize"].AsList(), IsEmpty());
}

TEST_F(ScanRecorder, AVideoFileServesAsAPortraitCamera) {
    const TempFolder folder;
    Mp4Writer writer(folder / "wide.mp4", {.width = 128, .height = 64});
    writer.CommitFrame(std::make_shared<Bitmap>(128, 64, Color::White()), 0);
    writer.Finish();
    CameraFrame shown;
    hub->OnTextureUpdate.Add(nullptr, [&](const CameraFrame& frame) { shown = frame; });
    Open(
        {std::make_shared<VideoFileCamera>(folder / "wide.mp4"), std::make_shared<VideoFileCamera>(folder / "absent")});
    ASSERT_TRUE(app.StepUntil([&] { return shown != nullptr; }));
    // The full height of 64 is kept and the width cut to 9:16 of it: 64 * 9 / 16 = 36.
    EXPECT_EQ(glm::ivec2(shown->width, shown->height), glm::ivec2(36, 64));

    recorder->SwitchCamera();
    ASSERT_TRUE(app.StepUntil([&] { return !problems.empty(); }));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Cannot open the video")));
}

TEST_F(ScanRecorder, LeavingDuringARecordingOrItsFinishLeavesNoFile) {
    for (const bool finishing : {false, true}) {
        Open({camera});
        hub->StartRecord();
        app.StepSeconds(0.3);
        // Deliberately not awaited, so the scene closes while the video is still being finished.
        if (finishing) hub->StopRecord();
        SceneManager::Current().CloseAll();
        // Background work can outlive the scene, so the folder is checked only once it has ended.
        ASSERT_TRUE(app.StepUntil([] { return !OutsideWork::Any(); }));
        EXPECT_THAT(Files(), IsEmpty());
        EXPECT_THAT(camera->locks, IsEmpty());
        EXPECT_FALSE(camera->IsRunning());
    }
}

TEST_F(ScanRecorder, AFailedRecordingKeepsTheEarlierOneAndTheNextWorks) {
    Open({camera});
    const std::string video = Record(BodyPart::Body);
    const Bytes first = ReadBytes(video);
    {
        // The disk is full only inside these braces; the later steps need it to have room again.
        const FullDisk full(100);
        EXPECT_THROW(Record(BodyPart::Body), MediaError);
    }
    EXPECT_THROW(RecFiles::Current().SaveVideo(captures + "/absent.mp4", "auto"), fs::filesystem_error);

    // Swaps in a picture with an odd width, which the encoder refuses, and keeps the good one for
    // later.
    const CameraFrame usable = std::exchange(camera->picture, std::make_shared<Bitmap>(35, 48));
    app.Step();
    recorder->StartFaceRecord();
    // No recording is running after the failed start, so this frame is only logged and dropped.
    recorder->CommitFrame(usable, 0);
    EXPECT_TRUE(app.Logged("Resolution dont work: 35x48"));
    EXPECT_TRUE(app.Logged("Record not started"));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Cannot encode 35x48")));
    EXPECT_THAT(problems, ElementsAre(HasSubstr("could not be saved"), HasSubstr("could not be saved")));
    EXPECT_EQ(ReadBytes(video), first);

    camera->picture = usable;
    SceneManager::Current().CloseAll();
    Open({camera});
    // Frames at 0, 0.1, 0.2, 0.3 and 0.4 seconds make five.
    EXPECT_EQ(Probe(Record(BodyPart::Body, 0.45), "v", "stream=nb_read_frames"), "5\n");
}

TEST_F(ScanRecorder, ZipsOnlyAfterAChangeAndAgainAfterAFailure) {
    Open({camera});
    Record(BodyPart::Head);
    Record(BodyPart::Body);
    // Left running on purpose, so that the next call overlaps it. Once that call returns, this one
    // has finished and its result can be read directly.
    const Task<std::string> first = RecFiles::Current().SaveZip();
    EXPECT_EQ(Zip(), "") << "a second call waits for the first";
    EXPECT_EQ(first.Result(), app.DataFolder() + "/result0.zip");
    EXPECT_EQ(OutputOf("unzip -Z1 " + first.Result()),
              "body/camera_parameters.json\nbody/rgb.mp4\nhead/camera_parameters.json\nhead/rgb.mp4\n");

    // Without a new recording the next zip would have nothing to do and could not fail.
    Record(BodyPart::Body);
    {
        const FullDisk full(100);
        EXPECT_THROW(Zip(), std::runtime_error);
    }
    // The failed attempt used up number 1, and the change still counts as unsaved, so no further
    // recording is needed.
    EXPECT_EQ(Zip(), app.DataFolder() + "/result2.zip");
}

TEST_F(ScanRecorder, PhotosAreNumberedAcrossBothParts) {
    Open({camera});
    RecFiles& files = RecFiles::Current();
    // Head is the part in use until another is set.
    EXPECT_EQ(app.Await(files.SaveJPG(camera->picture)), captures + "/head/0.jpg");
    hub->SetBodyPart(BodyPart::Body);
    EXPECT_EQ(app.Await(files.SaveJPG(camera->picture)), captures + "/body/1.jpg");
    EXPECT_EQ(RecFiles::LoadJPG(captures + "/body/1.jpg")->height, 48);
    files.ClearDirectory();
    // A missing photo loads as null rather than throwing.
    EXPECT_FALSE(RecFiles::LoadJPG(captures + "/body/1.jpg"));
}

}  // namespace
}  // namespace Vorn::Recorder
