/*
 * Generates the pictures, music and videos of the sample experiences from code and writes them
 * below the output folder. Painting functions give a colour for a point between 0 and 1; Paint
 * turns them into bitmaps, which are saved as PNG or, with a phase as well, become the frames of a
 * video. Songs are performed and saved as wave files. One set goes to the app's own folder, the
 * others to the served packages. The first error stops the run, and files already written stay.
 */
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "paintings.h"
#include "platform/image/bitmap.h"
#include "platform/media/mp4_writer.h"
#include "soundtracks.h"

namespace {

namespace fs = std::filesystem;
using namespace Mirrorling;
using namespace Mirrorling::Samples;

constexpr int kPreviewSide = 160;
constexpr int kVideoSide = 96;
constexpr int kVideoRate = 28;
constexpr int kVideoFrames = 120;  // eight beats of the dances

/// Painted at twice the size, which smooths the edges.
Bitmap Paint(int width, int height, const std::function<Vec3(Vec2)>& painting) {
    Bitmap picture(width * 2, height * 2);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // The half moves the point to the pixel's centre. For a picture 160 wide, x runs to
            // 319 and the points from 0.5 / 320 to 319.5 / 320, so 0 and 1 are never reached.
            const Vec2 point = (Vec2(x, y) + 0.5f) / Vec2(picture.width, picture.height);
            const Vec3 color = glm::clamp(painting(point), 0.0f, 1.0f);
            picture.SetPixel(x, y, {color.r, color.g, color.b, 1});
        }
    }
    return picture.Halved();
}

void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    // The stream keeps its errors to itself, so a full disk or a missing right shows only in this
    // check.
    if (!file.flush()) throw std::runtime_error("Can't write " + path.string());
}

void WriteVideo(const fs::path& path, Vec3 (*painting)(Vec2, float)) {
    fs::create_directories(path.parent_path());
    Mp4Writer video(path,
                    {.width = kVideoSide, .height = kVideoSide, .frameRate = kVideoRate, .videoBitRate = 400'000});
    for (std::int64_t frame = 0; frame < kVideoFrames; ++frame) {
        // Runs from 0 to 119 / 120 and never reaches 1, so a painting that repeats with the phase
        // loops without showing a frame twice.
        const float phase = static_cast<float>(frame) / kVideoFrames;
        Bitmap picture = Paint(kVideoSide, kVideoSide, [&](Vec2 point) { return painting(point, phase); });
        // Nanoseconds, multiplied before the division so that rounding doesn't add up: frame 1 is
        // at 35,714,285 and frame 28 at exactly one second.
        video.CommitFrame(std::make_shared<Bitmap>(std::move(picture)), frame * 1'000'000'000 / kVideoRate);
    }
    video.Finish();
}

void WriteExperience(const fs::path& previewFile, Vec3 (*preview)(Vec2), const fs::path& musicFile, const Song& song) {
    Write(previewFile, EncodePng(Paint(kPreviewSide, kPreviewSide, preview)));
    Write(musicFile, EncodeWave(Perform(song)));
}

}  // namespace

// The try covers the whole body, so any standard exception ends as one line on stderr and exit
// code 1.
int main(int argc, char** argv) try {
    if (argc < 2) throw std::runtime_error("Usage: build_experiences OUTPUT_FOLDER");
    const fs::path output = argv[1];
    const fs::path app = output / "app/experiences";
    const fs::path nightshift = output / "served/packages/nightshift", atelier = output / "served/packages/atelier";

    WriteExperience(app / "golden_hour.png", GoldenHourPreview, app / "golden_hour.wav", kGoldenHourSong);
    WriteExperience(nightshift / "settings/disco.png", DiscoPreview, nightshift / "disco/disco.wav", kDiscoSong);
    WriteExperience(nightshift / "settings/aurora.png", AuroraPreview, nightshift / "aurora/aurora.wav", kAuroraSong);
    WriteExperience(atelier / "settings/runway.png", RunwayPreview, atelier / "runway/runway.wav", kRunwaySong);

    WriteVideo(nightshift / "disco_wall.mp4", DiscoWall);
    WriteVideo(atelier / "runway/portal.mp4", RunwayPortal);
    Write(atelier / "posters/posters.png", EncodePng(Paint(512, 256, Posters)));
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
