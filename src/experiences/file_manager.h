#pragma once

#include <string>

#include "core/namespaces.h"

/// All of these block, and throw when they fail. What isn't there counts as deleted.
namespace Vorn::Experiences::FileManager {

/// Replaces the archive with one of the folder's whole content.
void SaveZip(const std::string& folder, const std::string& zipPath);
void DeleteFile(const std::string& path);
/// Deletes the folder too. A link is deleted, never followed.
void DeleteAllInDirectory(const std::string& folder);

}  // namespace Vorn::Experiences::FileManager
