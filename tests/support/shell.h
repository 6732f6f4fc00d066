#pragma once

#include <cstdio>
#include <string>

namespace Mirrorling {

/// What a command prints. For checking our files with outside tools such as ffprobe and unzip.
inline std::string OutputOf(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        for (int c = 0; (c = std::fgetc(pipe)) != EOF;) output += char(c);
        pclose(pipe);
    }
    return output;
}

/// ffprobe's answer for `entries` of one stream ("v" or "a"), a line of comma-separated values per section.
inline std::string Probe(const std::string& path, const std::string& stream, const std::string& entries) {
    return OutputOf("ffprobe -v error -count_frames -select_streams " + stream + " -show_entries " + entries +
                    " -of csv=p=0 '" + path + "'");
}

}  // namespace Mirrorling
