#pragma once

#include <fmt/core.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files.h"
#include "platform/image/bitmap.h"
#include "support/shell.h"

/// Recordings as the FFmpeg commands see them.
namespace Mirrorling {

/// The length of the video ("v") or the sound ("a").
inline double SecondsOf(const std::string& path, const std::string& stream) {
    return std::stod(Probe(path, stream, "stream=duration"));
}

/// In decibels; silence is -91.
inline double MeanVolumeOf(const std::string& path) {
    return std::stod(OutputOf(fmt::format(
        "ffmpeg -nostdin -i '{}' -vn -af volumedetect -f null - 2>&1 | sed -n 's/.*mean_volume://p'", path)));
}

/// The first frame from that time on.
inline Bitmap FrameOf(const std::string& path, double seconds) {
    return DecodeImage(AsBytes(OutputOf(
        fmt::format("ffmpeg -nostdin -v error -ss {} -i '{}' -frames:v 1 -c:v png -f image2pipe -", seconds, path))));
}

/// The paths in a folder; none when it is missing.
inline std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) paths.push_back(entry.path());
    return paths;
}

}  // namespace Mirrorling
