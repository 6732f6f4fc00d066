#pragma once

#include <cstdio>
#include <sstream>
#include <stdexcept>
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

/// A file of an installed Debian package, found through the package's own list. scripts/setup installs the packages
/// that the tests read, so a missing one fails the test that asks.
inline std::string PackagedFile(const std::string& package, const std::string& name) {
    std::istringstream list(OutputOf("dpkg -L " + package + " 2>/dev/null"));
    for (std::string line; std::getline(list, line);) {
        if (line.ends_with("/" + name)) return line;
    }
    throw std::runtime_error(name + " is missing; scripts/setup installs " + package);
}

}  // namespace Mirrorling
