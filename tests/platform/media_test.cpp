/*
 * Writes small videos, archives and models to a temporary folder and reads them back. The results
 * are checked by the app's own decoder and also by outside tools such as ffprobe, ffmpeg and
 * unzip, which would notice a mistake that writer and reader share. Test pictures have plain
 * colours, so the level of red tells which frame is shown. An Mp4Writer takes frames and sound
 * with timestamps, and its file exists under its name only after Finish.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/inference/interpreter.h"
#include "platform/media/mp4_writer.h"
#include "platform/media/video_stream.h"
#include "platform/zip/zip_writer.h"
#include "support/full_disk.h"
#include "support/shell.h"
#include "support/temp_folder.h"
#include "support/tiny_model.h"
#include "support/videos.h"

namespace Mirrorling {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

// A tenth of a second in nanoseconds, the unit of the writer's timestamps.
constexpr std::int64_t kTenth = 100'000'000;

class Media : public testing::Test {
protected:
    // The order matters: folder is made from temporary and video from folder, and members are
    // built as they are declared.
    const TempFolder temporary;
    const std::string folder = temporary.Path();
    const std::string video = folder + "/video.mp4";
};

/// The lower half has the given red; the upper half is blue.
std::shared_ptr<Bitmap> TwoTone(float red) {
    auto picture = std::make_shared<Bitmap>(64, 48, Color{0, 0, 1, 1});
    // Fills rows 0 to 23 of 48. Row 0 is the lowest, so this is the lower half.
    for (int i = 0; i < 64 * 24; ++i) picture->SetPixel(i % 64, i / 64, {red, 0, 0, 1});
    return picture;
}

std::shared_ptr<Bitmap> Noise(unsigned seed) {
    auto picture = std::make_shared<Bitmap>(256, 256);
    std::minstd_rand random(seed);
    // Noise hardly compresses, and a new seed for each frame leaves nothing to take over from the
    // frame before, so a video of it soon fills a small disk.
    for (auto& channel : picture->pixels) channel = std::uint8_t(random());
    return picture;
}

/// Asks until the decoder has caught up with `time`.
bool Shows(VideoStream& stream, double time, float red) {
    // With 2 ms between attempts this gives the decoder at least ten seconds.
    for (int attempt = 0; attempt < 5000; ++attempt) {
        // The pixel lies in the red half. The tolerance of 0.04 is well below the 0.2 between
        // neighbouring frames of the playing test, so one can't pass for another.
        if (std::abs(stream.FrameAt(time)->Pixel(4, 4).r - red) < 0.04f) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

TEST_F(Media, TheWriterKeepsEveryFrameAndItsTimestamp) {
    Mp4Writer writer(video, {.width = 64, .height = 48});
    // The odd 125'071 ns appears below as 0.000125 seconds, which shows that times are kept to the
    // microsecond and not moved to an even frame rate.
    for (int frame = 0; frame < 20; ++frame) writer.CommitFrame(TwoTone(1), frame * kTenth + 125'071);
    // Its time is 0.1 seconds, after a frame at 1.9 seconds, and the count of 20 below shows that
    // it was left out.
    writer.CommitFrame(TwoTone(1), kTenth);  // out of order
    EXPECT_FALSE(fs::exists(video));
    EXPECT_EQ(writer.Finish(), video);

    EXPECT_EQ(Probe(video, "v", "stream=codec_name,width,height,duration,nb_read_frames"), "h264,64,48,2.000000,20\n");
    EXPECT_THAT(Probe(video, "v", "packet=pts_time"), testing::StartsWith("0.000125\n0.100125\n0.200125\n"));
    EXPECT_TRUE(DecodeSoundTrack(video, 44100).empty());
}

TEST_F(Media, SoundLandsAtItsTimestamp) {
    Mp4Writer writer(video, {.width = 64, .height = 48, .sampleRate = 44100, .channelCount = 2});
    std::vector<float> tone(44100);
    // Samples alternate between the two channels, and i / 2 gives both the same value. The 44100
    // numbers are thus 22050 pairs, or half a second.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(float(i / 2) * 0.06f);
    writer.CommitFrame(TwoTone(1), 0);
    writer.CommitSamples(tone, 5 * kTenth);
    writer.Finish();

    EXPECT_EQ(Probe(video, "a", "stream=codec_name,channels"), "aac,2\n");
    const auto sound = DecodeSoundTrack(video, 8000);
    // Half a second of silence and half a second of tone make 8000 pairs, or 16000 numbers, with
    // the tone starting near 8000. The ranges below stay 1000 clear of that point and of the end,
    // where the coding blurs the edges.
    ASSERT_NEAR(sound.size(), 16000, 800);
    EXPECT_LT(*std::max_element(&sound[0], &sound[7000]), 0.01f);
    EXPECT_NEAR(*std::max_element(&sound[9000], &sound[15000]), 0.5f, 0.1f);
}

TEST_F(Media, AFileToShareHasItsIndexFirstAndItsSoundEndsWithThePicture) {
    Mp4Writer writer(video, {.width = 64, .height = 48, .sampleRate = 44100, .channelCount = 2});
    // A tenth of a second has 4410 samples in each of two channels.
    const std::vector<float> tenth(4410 * 2, 0.25f);
    for (int frame = 0; frame < 20; ++frame) {
        writer.CommitFrame(TwoTone(1), frame * kTenth);
        // Each frame's sound comes with the next one, so the last one's never comes.
        if (frame > 0) writer.CommitSamples(tenth, (frame - 1) * kTenth);
    }
    writer.Finish();

    EXPECT_DOUBLE_EQ(SecondsOf(video, "v"), 2);
    // Only 19 tenths of sound were given, so Finish has to fill the missing tenth for the sound to
    // end with the picture.
    EXPECT_NEAR(SecondsOf(video, "a"), 2, 0.001);
    // The trace names the parts of the file in the order in which they are met. With moov, the
    // index, before mdat, the samples, a player can start before it has the whole file.
    const std::string trace = OutputOf("ffprobe -v trace '" + video + "' 2>&1");
    const size_t index = trace.find("type:'moov'"), samples = trace.find("type:'mdat'");
    ASSERT_NE(index, trace.npos);
    ASSERT_NE(samples, trace.npos);
    EXPECT_LT(index, samples) << "the index comes after the samples";
}

TEST_F(Media, AFailedOrAbandonedRecordingLeavesNoFile) {
    EXPECT_THROW(Mp4Writer(video, {.width = 63, .height = 48}), MediaError);
    EXPECT_THROW(Mp4Writer(folder + "/absent/video.mp4", {.width = 64, .height = 48}), MediaError);
    EXPECT_THROW(Mp4Writer(video, {.width = 64, .height = 48}).Finish(), MediaError);
    // This writer is destroyed without Finish, and has to take its unfinished file away with it.
    Mp4Writer(video, {.width = 64, .height = 48}).CommitFrame(TwoTone(1), 0);
    {
        const FullDisk full(1000);
        Mp4Writer writer(video, {.width = 256, .height = 256});
        // A full disk doesn't make CommitFrame throw here; the failure is reported by Finish.
        for (int frame = 0; frame < 40; ++frame) writer.CommitFrame(Noise(frame + 1), frame * kTenth);
        EXPECT_THROW(writer.Finish(), MediaError);
    }
    // The whole folder is checked, so partly written files under other names would be found too.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(Media, AStreamPlaysUprightInTimeAndLoops) {
    Mp4Writer writer(video, {.width = 64, .height = 48});
    for (int frame = 0; frame < 5; ++frame) writer.CommitFrame(TwoTone(0.2f * float(frame + 1)), frame * kTenth);
    writer.Finish();

    const auto once = VideoStream::OpenFile(video, {});
    EXPECT_NEAR(once->Duration(), 0.5, 0.001);
    // Row 44 is in the upper, blue half, so this fails if the picture is upside down.
    EXPECT_GT(once->FrameAt(0)->Pixel(4, 44).b, 0.9f);
    // The third frame, with red 0.6, lasts from 0.2 to 0.3 seconds.
    EXPECT_TRUE(Shows(*once, 0.25, 0.6f));
    EXPECT_FALSE(once->HasEnded());
    // Far past the end, a stream that doesn't loop goes on showing its last frame.
    EXPECT_TRUE(Shows(*once, 9, 1.0f));

    const auto looping = VideoStream::OpenFile(video, {.loop = true, .cropAspect = 0.5f, .maxHeight = 24});
    // An aspect of 0.5 cuts 64 by 48 to 24 by 48, and the height limit of 24 halves that to 12 by
    // 24.
    EXPECT_EQ(looping->Width(), 12);
    // Two whole rounds of 0.5 seconds leave 0.35, which falls in the fourth frame, with red 0.8.
    EXPECT_TRUE(Shows(*looping, 1.35, 0.8f));
}

TEST_F(Media, ATaggedVideoIsTurnedAsFFmpegTurnsIt) {
    // A quarter of its own colour in each corner.
    auto picture = std::make_shared<Bitmap>(64, 48);
    const Color corners[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    // The column adds 0 or 1 and the row 0 or 2. Pixel (40, 30) gives 1 + 2 = 3, which is white.
    for (int i = 0; i < 64 * 48; ++i) picture->SetPixel(i % 64, i / 64, corners[(i % 64) / 32 + (i / 64) / 24 * 2]);
    Mp4Writer writer(video, {.width = 64, .height = 48});
    writer.CommitFrame(picture, 0);
    writer.Finish();

    for (const int rotation : {90, 180, 270}) {
        const std::string tagged = fmt::format("{}/tagged{}.mp4", folder, rotation);
        // Copying the coded picture and adding only the tag means that any turn seen afterwards
        // comes from the reader.
        OutputOf(fmt::format("ffmpeg -nostdin -v error -i '{}' -c copy -metadata:s:v:0 rotate={} '{}'", video, rotation,
                             tagged));
        const Bitmap expected = FrameOf(tagged, 0);
        const auto stream = VideoStream::OpenFile(tagged, {});
        const auto shown = stream->FrameAt(0);
        ASSERT_EQ(shown->width, expected.width) << rotation;
        ASSERT_EQ(shown->height, expected.height) << rotation;
        // The points are the middles of the quarters, away from the borders where compression
        // mixes the colours.
        for (const Vec2& corner : {Vec2(0.25f), Vec2(0.75f, 0.25f), Vec2(0.25f, 0.75f), Vec2(0.75f)}) {
            const int x = int(corner.x * float(shown->width)), y = int(corner.y * float(shown->height));
            const Color ours = shown->Pixel(x, y), theirs = expected.Pixel(x, y);
            EXPECT_NEAR(ours.r, theirs.r, 0.1f) << rotation << " at " << x << ", " << y;
            EXPECT_NEAR(ours.g, theirs.g, 0.1f) << rotation << " at " << x << ", " << y;
            EXPECT_NEAR(ours.b, theirs.b, 0.1f) << rotation << " at " << x << ", " << y;
        }
        // A portrait crop is cut from the upright picture.
        const auto cropped = VideoStream::OpenFile(tagged, {.cropAspect = 0.5f});
        // Turned by 90 or 270 the picture is 48 by 64, so half its height is 32; turned by 180 it
        // stays 64 by 48, which gives 24.
        EXPECT_EQ(cropped->Width(), rotation == 180 ? 24 : 32) << rotation;
        EXPECT_EQ(cropped->Height(), rotation == 180 ? 48 : 64) << rotation;
    }
}

TEST_F(Media, OnlyRealVideoFilesAreOpened) {
    // FFmpeg can recognise such text as a playlist by its content, whatever the file's name. The
    // video that it names is made below, so a missing file can't be the reason for the refusal.
    std::ofstream(folder + "/list.mp4") << "ffconcat version 1.0\nfile video.mp4\n";
    Mp4Writer writer(video, {.width = 64, .height = 48});
    writer.CommitFrame(TwoTone(1), 0);
    writer.Finish();
    fs::copy_file(video, folder + "/cut.mp4");
    fs::resize_file(folder + "/cut.mp4", 300);
    for (const auto& path : {folder + "/list.mp4", folder + "/cut.mp4", folder + "/absent.mp4", "concat:" + video}) {
        EXPECT_THROW(VideoStream::OpenFile(path, {}), MediaError) << path;
    }
}

TEST_F(Media, AZipHasRelativeNamesAndSurvivesAFailedReplacement) {
    const std::string source = folder + "/source", zip = folder + "/result.zip";
    fs::create_directories(source + "/head");
    // The source holds only an empty folder here, and an archive without files is refused.
    EXPECT_THROW(ZipFolder(source, zip), std::runtime_error);
    std::ofstream(source + "/head/a.txt") << "first";
    std::ofstream(source + "/b.txt") << "second";
    // An earlier file that isn't an archive must be replaced, not added to. The link made next
    // must not be packed, as the listing of two names shows.
    std::ofstream(zip) << "not an archive";
    fs::create_symlink(zip, source + "/link");
    ZipFolder(source, zip);
    EXPECT_EQ(OutputOf("unzip -Z1 " + zip), "b.txt\nhead/a.txt\n");

    std::ofstream(source + "/head/a.txt") << "changed";
    {
        const FullDisk full(10);
        EXPECT_THROW(ZipFolder(source, zip), std::runtime_error);
    }
    // The old archive is still whole and holds the first text, so the failed attempt never touched
    // it.
    EXPECT_EQ(OutputOf("unzip -p " + zip + " head/a.txt"), "first");
}

TEST_F(Media, TheInterpreterRunsAModelAndSaysWhatIsWrongWithOne) {
    const std::string path = folder + "/mean.tflite";
    WriteChannelMeanModel(path, 2);
    Interpreter model(path);
    EXPECT_EQ(model.InputShape(0), (std::vector{1, 2, 2, 3}));
    // The values 0 to 11 fill four pixels of three channels. The last channel gets 2, 5, 8 and 11,
    // and their mean is 26 / 4 = 6.5.
    for (int i = 0; i < 12; ++i) model.Input(0)[i] = float(i);
    model.Invoke();
    EXPECT_FLOAT_EQ(model.Output(0)[2], 6.5f);

    // The second argument is the number of values the caller counts on; a model with another
    // number is reported, not read past its end.
    EXPECT_THAT([&] { model.Output(0, 896); }, ThrowsMessage<ModelError>(HasSubstr("holds 3 values")));
    EXPECT_THAT([&] { model.Output(1); }, ThrowsMessage<ModelError>(HasSubstr("no output 1")));
    fs::resize_file(path, 100);
    EXPECT_THAT([&] { Interpreter{path}; }, ThrowsMessage<ModelError>(HasSubstr("mean.tflite: the file is damaged")));
    EXPECT_THAT([&] { Interpreter{path + "x"}; }, ThrowsMessage<ModelError>(HasSubstr("missing")));
}

}  // namespace
}  // namespace Mirrorling
