// 300 frames of a moving avatar through the recorder's writer, against the ffmpeg command on the same frames and
// settings, both writing the index first as a file to share needs. Goal: at most 1.25 times as long.

#include <fmt/core.h>

#include <cstdlib>
#include <fstream>

#include "engine/render/render_system.h"
#include "experiences/recording/screen_capture.h"
#include "figure.h"
#include "support/journey.h"

namespace {

using namespace Mirrorling;
using Vorn::Recorder::ScreenCapture;
using Pictures = std::vector<std::shared_ptr<const Bitmap>>;

constexpr int kFrames = 300;
constexpr int kDistinctFrames = 30;  // played in a loop, as 300 would take 1.3 GB
constexpr int kRounds = 5;

// Drags a little before each picture, so that the avatar turns and the encoders get changing
// content. The pictures have the video's exact size, as the raw file carries no header that could
// tell it.
Pictures FilmAvatar(const Mp4Format& format) {
    WholeApp whole;
    whole.OpenMainScreen();
    const Ref<RenderTexture> target = Create<RenderTexture>(format.width, format.height);
    Pictures pictures;
    while (pictures.size() < kDistinctFrames) {
        whole.ui.DragFrom({150, 500}, {12, 0}, 0.03);
        AppState<RenderSystem>().RenderSmoothed(*Camera::Main(), *target);
        pictures.push_back(std::make_shared<Bitmap>(target->ReadPixels()));
    }
    return pictures;
}

void WriteRawVideo(const std::string& path, const Pictures& pictures) {
    std::ofstream file(path, std::ios::binary);
    for (const auto& picture : pictures) {
        // Raw video starts with the top row, while these pictures start with the bottom one. The
        // flip is done on a copy because the recorder's side uses the same pictures.
        Bitmap topDown = *picture;
        topDown.FlipRows();
        file << AsText(topDown.pixels);
    }
}

}  // namespace

int main() {
    Mp4Format format = ScreenCapture::VideoFormat(720, 375.0f / 812);
    format.sampleRate = 0;
    const Pictures pictures = FilmAvatar(format);
    const TempFolder folder;
    WriteRawVideo(folder / "frames.rgba", pictures);

    const auto ours = [&] {
        Mp4Writer writer(folder / "ours.mp4", format);
        FixedIntervalClock clock(format.frameRate);
        for (int frame = 0; frame < kFrames; ++frame) {
            // After picture 29 the loop starts again, so frame 30 shows picture 0.
            writer.CommitFrame(pictures[frame % kDistinctFrames], clock.Timestamp());
        }
        // Part of the timed work, as the reference also ends only with a complete file.
        writer.Finish();
    };
    // -stream_loop counts the repeats after the first pass: 300 / 30 - 1 = 9, so ten passes of 30
    // pictures give the same 300 frames. -g wants frames, so the keyframe interval is multiplied
    // by the frame rate. +faststart moves the index to the front.
    const std::string command = fmt::format(
        "ffmpeg -nostdin -v error -y -stream_loop {} -f rawvideo -pix_fmt rgba -s {}x{} -r {} -i '{}' -sws_flags "
        "bilinear "
        "-pix_fmt yuv420p -c:v libx264 -preset ultrafast -threads 2 -bf 0 -b:v {} -g {} -movflags +faststart '{}'",
        kFrames / kDistinctFrames - 1, format.width, format.height, format.frameRate, folder / "frames.rgba",
        format.videoBitRate, format.keyframeInterval * format.frameRate, folder / "reference.mp4");
    const auto reference = [&] {
        // A missing or failing ffmpeg ends the program before a figure is printed.
        if (std::system(command.c_str()) != 0) std::exit(1);
    };
    Bench::Compare("screen-record", kRounds, ours, reference);
}
