#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace People {

using Path = std::filesystem::path;
using Bytes = std::string;

Bytes ReadFile(const Path& path);

/// Creates the folders that lead to the file.
void WriteFile(const Path& path, std::string_view bytes);

template <class T>
std::string_view BytesOf(const std::vector<T>& values) {
    return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)};
}

/// Runs `job` for each index below `count` on all cores, and rethrows a failure.
void InParallel(size_t count, const std::function<void(size_t)>& job);

/// Runs a program, with no shell and its output discarded. Throws unless it succeeds.
void RunProgram(std::vector<std::string> arguments);

}  // namespace People
