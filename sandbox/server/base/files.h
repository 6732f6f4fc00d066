#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Sandbox {

using Path = std::filesystem::path;

/// Throws when the file cannot be read.
std::string ReadFile(const Path& file);

/// Writes an owner-only file beside its target and renames it into place. Creates the folders above it.
void WriteFile(const Path& file, std::string_view bytes);

/// `folder`/`relative`, or nothing when `relative` could lead anywhere else.
std::optional<Path> Below(const Path& folder, std::string_view relative);

}  // namespace Sandbox
