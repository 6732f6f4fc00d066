/*
 * Records, shares and photographs scenes through the app's own screens, then checks the files that
 * come out. View renders the main camera before the share sheet opens, and that picture is the
 * reference which Difference holds against a decoded video frame or photo. SaveFromSheet turns the
 * open sheet into a copy under Downloads, whose path goes to the probing helpers. Times measured
 * with Clock::Now from the start of a recording say which frame to decode.
 */
#include <algorithm>

#include "core/clock.h"
#include "engine/render/camera.h"
#include "engine/video/video_player.h"
#include "platform/device/clipboard.h"
#include "support/journey.h"
#include "support/videos.h"

namespace Mirrorling {
namespace {

/// The mean difference of two pictures within a part of them, from 0 to 1. The part is in fractions of their size.
float Difference(const Bitmap& a, const Bitmap& b, Rect part) {
    constexpr int kSteps = 24;
    float sum = 0;
    for (int step = 0; step < kSteps * kSteps; ++step) {
        // The step's remainder is the column and its quotient the row. For the part {0.4, 0.35,
        // 0.2, 0.4}, step 25 is column 1, row 1, so x is 0.4 + 0.2 / 24, about 0.408. The last
        // column is 23/24 of the way across, so even the part {0, 0, 1, 1} never reads at the full
        // width or height.
        const Vec2 at = Vec2(part.x, part.y) + part.Size() * Vec2(step % kSteps, step / kSteps) / float(kSteps);
        // Scaling by each picture's own size lets a small render be compared with a larger video
        // frame.
        const Color first = a.Pixel(at.x * a.width, at.y * a.height), second = b.Pixel(at.x * b.width, at.y * b.height);
        sum += std::abs(first.r - second.r) + std::abs(first.g - second.g) + std::abs(first.b - second.b);
    }
    return sum / (3 * kSteps * kSteps);
}

class Recording : public Journey {
protected:
    /// What the recorded camera sees now.
    static Bitmap View() {
        const Ref<RenderTexture> target = Create<RenderTexture>(180, 390);
        Camera::Main()->RenderTo(*target);
        return target->ReadPixels();
    }

    /// Saves the file that the open sheet offers, and gives the copy.
    std::string SaveFromSheet() {
        ui.Tap("Save to Downloads");
        EXPECT_TRUE(ui.WaitFor("Saved"));
        ui.Tap("Close");
        EXPECT_TRUE(ui.WaitUntilGone("WindowShareSheet"));
        // The tests that call this do so once, so the first entry is their copy. at() throws if
        // the folder is empty.
        return ListFiles(app.DataFolder() + "/Downloads").at(0);
    }

    std::vector<std::string> Recordings() const { return ListFiles(app.DataFolder() + "/recordings"); }
};

TEST_F(Recording, ADanceIsRecordedWithItsMusicReplayedSharedAndDeleted) {
    // On View's 180 by 390 picture this spans x from 72 to 108 and y from 136.5 to 292.5.
    constexpr Rect kBody{0.4f, 0.35f, 0.2f, 0.4f};
    OpenMainScreen();
    ui.Tap("Moves");
    app.StepSeconds(1);
    ui.TapAt({254, 136});
    ASSERT_TRUE(app.StepUntil([&] { return app.Component<AudioSource>("Music")->IsPlaying(); }));
    ui.Tap("Share");
    ui.Screenshot("share-choices");

    app.SetFrameSeconds(0.1);
    ui.Tap("Video");
    const double start = Clock::Now();
    app.StepSeconds(1.5);
    ui.Screenshot("recording");
    const Bitmap withAvatar = View();
    // Read with no step after View, so it is also the position in the video at which the same
    // picture should be found.
    const double middle = Clock::Now() - start;
    app.StepSeconds(1);
    const Ref<SceneObject> avatar = ShownAvatar();
    // No frame is stepped while the avatar is hidden, so only the reference picture lacks it, not
    // the recording.
    avatar->SetActive(false);
    const Bitmap withoutAvatar = View();
    avatar->SetActive(true);
    ui.Tap("Share");
    const double length = Clock::Now() - start;

    ASSERT_TRUE(app.StepUntil([&] { return app.Component<VideoPlayer>("VideoPreview")->IsPlaying(); }));
    app.StepSeconds(0.5);
    ui.Screenshot("share");
    const std::string video = SaveFromSheet();
    EXPECT_EQ(Probe(video, "v", "stream=codec_name,width"), "h264,720\n");
    EXPECT_NEAR(SecondsOf(video, "v"), length, 0.25);
    EXPECT_NEAR(SecondsOf(video, "a"), SecondsOf(video, "v"), 0.002);
    EXPECT_GT(MeanVolumeOf(video), -40);
    const Bitmap frame = FrameOf(video, middle);
    // Scaling and compression change the frame a little, so the check is relative: the frame must
    // be less than half as far from the picture with the avatar. If the avatar stood outside
    // kBody, both differences would be equal and this would fail.
    EXPECT_LT(Difference(frame, withAvatar, kBody), Difference(frame, withoutAvatar, kBody) / 2);

    EXPECT_GT(ColorAt(ui.Screenshot("replay"), {187, 700}).r, 0.8f) << "the video's backdrop, on the dark preview";
    EXPECT_EQ(Recordings().size(), 1u);
    ui.Tap("Cancel");
    // Cancelling deletes the app's own recording, while the copy in Downloads must outlive it.
    EXPECT_TRUE(Recordings().empty());
    EXPECT_TRUE(FileExists(video));
    EXPECT_TRUE(ui.CanTap("Avatars"));
}

TEST_F(Recording, TheShareButtonOffersTheAvatarsLink) {
    OpenMainScreen();
    ui.Tap("Share");
    ui.Tap("Link");
    ui.Tap("Copy text");
    EXPECT_NE(Service<Clipboard>().Text().find(sandbox.Settings().at("links.host") + "/l/"), std::string::npos);
}

TEST_F(Recording, TheRoomIsRecordedAndPhotographedInAr) {
    OpenMainScreen();
    ui.Tap("Ar");
    app.StepSeconds(2);
    ui.Tap("Place here");
    // Taken after the avatar is placed and before anything is recorded; the video frame and the
    // photo are both held against it, over the whole picture.
    const Bitmap room = View();

    app.SetFrameSeconds(0.2);
    // The recording lasts as long as the finger is down, so FingerUp is what ends it and brings
    // the sheet.
    ui.FingerDown(ui.Locate("Hold"));
    app.StepSeconds(1);
    ui.Screenshot("ar-recording");
    ui.FingerUp();
    EXPECT_LT(Difference(FrameOf(SaveFromSheet(), 0.2), room, {0, 0, 1, 1}), 0.04f);
    ui.Tap("Cancel");

    ui.Tap("Photo");
    const std::string photo = app.DataFolder() + "/screenShot.png";
    EXPECT_LT(Difference(DecodeImage(ReadBytes(photo)), room, {0, 0, 1, 1}), 0.04f);
    ui.Back();
    ASSERT_TRUE(ui.WaitUntilGone("WindowShareSheet"));
    ui.Screenshot("photo");
    ui.Tap("Cancel");
    EXPECT_FALSE(FileExists(photo));
    EXPECT_TRUE(ui.CanTap("Hold")) << "the back key closed only the sheet";
}

TEST_F(Recording, TheChoicesCloseOnAPhotoOrALinkAndAFirstPhotoOffersNoText) {
    OpenMainScreen();
    ui.Tap("Share");
    ui.Tap("Photo");
    ASSERT_TRUE(ui.WaitFor("Save to Downloads"));
    ui.Back();
    ASSERT_TRUE(ui.WaitUntilGone("WindowShareSheet"));
    EXPECT_TRUE(ui.Sees("File only"));
    EXPECT_FALSE(ui.Sees("Text only"));
    ui.Screenshot("photo-first");
    ui.Tap("Cancel");
    EXPECT_FALSE(ui.Sees("Choices"));

    ui.Tap("Share");
    ui.Tap("Link");
    EXPECT_TRUE(ui.WaitFor("Check out my avatar"));
    EXPECT_FALSE(ui.Sees("Choices"));
}

TEST_F(Recording, AnExperienceIsRecordedInLandscape) {
    OpenMainScreen();
    ui.Tap("Scenes");
    for (const char* title : {"Sunset", "Disco", "Runway", "Aurora"}) {
        ui.Tap(title);
        app.StepSeconds(1);
    }
    ASSERT_TRUE(app.StepUntil([] { return SceneManager::Current().Find("aurora"); }));
    ASSERT_TRUE(ui.WaitFor("TurnUpright"));
    app.StepSeconds(1);

    app.SetFrameSeconds(0.2);
    ui.Tap("Record");
    app.StepSeconds(1);
    ui.Screenshot("experience-recording");
    // The same button ends the recording.
    ui.Tap("Record");
    ASSERT_TRUE(app.StepUntil([&] { return app.Component<VideoPlayer>("VideoPreview")->IsPlaying(); }));
    app.StepSeconds(0.6);
    ui.Screenshot("share-landscape");
    const std::string video = SaveFromSheet();
    // The size keeps the proportions of View's target turned on its side: 720 * 180 / 390 is about
    // 332.
    EXPECT_EQ(Probe(video, "v", "stream=width,height"), "720,332\n");
    EXPECT_GT(MeanVolumeOf(video), -40);
}

}  // namespace
}  // namespace Mirrorling
