/*
 * Builds the app's move icons and music. Each clip is read, parsed into a motion, posed at its
 * poster time and drawn as a PNG; then each song is performed and stored as a WAV. Any failure
 * throws to the handler around main, which prints the message and returns 1, leaving the files
 * written so far in place.
 */
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/animation/score_parser.h"
#include "music.h"
#include "pictogram.h"

namespace {

namespace fs = std::filesystem;
using namespace Mirrorling;

std::string Read(const fs::path& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("Can't read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    // Flushing here brings out a failed write while it can still be reported, as the destructor
    // would swallow it. The same test catches a file that did not open.
    if (!file.flush()) throw std::runtime_error("Can't write " + path.string());
}

}  // namespace

int main(int argc, char** argv) try {
    constexpr int kFirstClip = 3;
    // This has to come before the subspan below, whose offset must not exceed argc. With no clips
    // the span is empty and only the music is written.
    if (argc < kFirstClip) throw std::runtime_error("Usage: build_motion OUTPUT_FOLDER NPM_FOLDER CLIP...");
    const fs::path output = fs::path(argv[1]) / "app/moves";

    for (const fs::path clip : std::span(argv, argc).subspan(kFirstClip)) {
        const Motion motion(ParseScore(Read(clip), clip.string()));
        const Bitmap icon = Samples::DrawPictogram(motion.SamplePose(motion.PosterTime()));
        // Only the clip's file name is kept, so clips from different folders need different names.
        Write(output / "icons" / clip.filename().replace_extension(".png"), EncodePng(icon));
    }
    for (const Samples::Song& song : Samples::Songs()) {
        Write(output / "music" / fmt::format("{}.wav", song.name), EncodeWave(Samples::Perform(song)));
    }
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
