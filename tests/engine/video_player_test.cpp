/*
 * Plays a short generated film through a VideoPlayer in a scripted scene and checks what it shows,
 * reports and logs. The fixture writes the film before it adds the scene, and the tests then step
 * the app's virtual clock while the decoder works in real time on its own thread.
 */
#include "engine/video/video_player.h"

#include <gmock/gmock.h>

#include <thread>

#include "platform/media/mp4_writer.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

class VideoPlayback : public testing::Test {
protected:
    VideoPlayback() {
        Mp4Writer writer(video, {.width = 32, .height = 16, .sampleRate = 48000, .channelCount = 2});
        // Red holds from 0 and blue from half a second on, so a single pixel tells how far
        // playback has come. The 96000 samples, shared by two channels at 48000 a second, last one
        // second.
        writer.CommitFrame(std::make_shared<Bitmap>(32, 16, Color{1, 0, 0, 1}), 0);
        writer.CommitFrame(std::make_shared<Bitmap>(32, 16, Color{0, 0, 1, 1}), 500'000'000);
        writer.CommitSamples(std::vector(96000, 0.25f), 0);
        writer.Finish();
        app.AddScene("cinema");
        player = app.Component<VideoPlayer>();
    }

    /// The decoder's thread knows nothing of the virtual clock, so each frame leaves it some real time.
    bool PlayUntil(const std::function<bool()>& condition) {
        return app.StepUntil([&] { return std::this_thread::sleep_for(std::chrono::milliseconds(1)), condition(); });
    }
    Color Shown() { return player->TargetTexture().Pixels().Pixel(0, 0); }

    TestApp app{{.content = {{"cinema.scene", "object Screen { AudioSource {} VideoPlayer { audioSource: self } }"}}}};
    // Needs the app's data folder, so it has to stay declared after app.
    const std::string video = app.DataFolder() + "/video.mp4";
    Ref<VideoPlayer> player;
};

TEST_F(VideoPlayback, WaitsPreparedOnItsFirstFrameThenPlaysWithSoundToTheEnd) {
    int notices = 0;
    player->prepareCompleted.Add(nullptr, [&] { ++notices; });
    player->SetUrl("file://" + video);
    player->Prepare();
    ASSERT_TRUE(app.StepUntil([&] { return notices == 1; }));
    // Two seconds exceed the whole film, so a picture that is still red shows that preparing alone
    // does not start playback.
    app.StepSeconds(2);
    EXPECT_GT(Shown().r, 0.9f);
    EXPECT_EQ(player->TargetTexture().Width(), 32);

    player->Play();
    EXPECT_TRUE(app.Component<AudioSource>()->IsPlaying());
    app.StepSeconds(0.4);
    EXPECT_GT(Shown().r, 0.9f);
    ASSERT_TRUE(PlayUntil([&] { return !player->IsPlaying(); }));
    EXPECT_GT(Shown().b, 0.9f);
    EXPECT_EQ(notices, 1);
}

TEST_F(VideoPlayback, AMissingVideoIsLoggedAndAnotherCanFollow) {
    player->SetUrl(video + ".absent");
    player->Play();
    ASSERT_TRUE(app.StepUntil([&] { return app.Logged("Cannot open the video"); }));
    EXPECT_THAT(app.TakeErrors(), testing::SizeIs(1));
    EXPECT_FALSE(player->IsPlaying());

    player->SetClip(Create<VideoClip>(video));
    player->Play();
    EXPECT_TRUE(app.StepUntil([&] { return player->IsPlaying(); }));
}

}  // namespace
}  // namespace Mirrorling
