#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/namespaces.h"

/// Paths are plain strings, which keeps <filesystem> out of headers. Failures throw an error that names the path.
namespace Mirrorling {

using Bytes = std::vector<std::uint8_t>;

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The name, when a name from outside can stand as exactly one component of a path.
std::optional<std::string> SafePathComponent(std::string_view name);

bool FileExists(const std::string& path);
Bytes ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);

/// Makes the folder and its parents, for the owner only.
void MakeFolder(const std::string& path);

/// Writes beside the target and renames into place, so that a kill leaves the old file or the new one. The file is for
/// the owner only, and its folder is made if need be.
void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);
void WriteFile(const std::string& path, std::string_view text);

/// Removes a file, a link or an empty folder, never what a folder holds; answers whether it is gone. Never throws.
bool RemovePath(const std::string& path);
/// Removes a folder with all it holds, or a file, only when it lies within the data folder; a link is removed, never
/// followed. Answers whether it is gone: anything else is refused and left as it is. Never throws.
bool RemoveTree(const std::string& path);

/// Whether the path, with its links followed, names the folder or something within it.
bool IsWithin(const std::string& path, const std::string& folder);

/// The folder above the running program's, which holds its `data` folder.
const std::string& InstallFolder();

}  // namespace Mirrorling
