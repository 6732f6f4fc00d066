/*
 * Wraps the file operations of the experiences: zipping a folder, removing one path and removing a
 * whole tree.
 */
#include "experiences/file_manager.h"

#include <filesystem>
#include <stdexcept>

#include "core/files.h"
#include "platform/zip/zip_writer.h"

namespace Vorn::Experiences {

void FileManager::SaveZip(const std::string& folder, const std::string& zipPath) {
    ZipFolder(folder, zipPath);
}

void FileManager::DeleteFile(const std::string& path) {
    // A missing path only makes this return false, but a folder that still has content makes it
    // throw.
    std::filesystem::remove(path);
}

void FileManager::DeleteAllInDirectory(const std::string& folder) {
    if (std::filesystem::is_directory(folder) && !RemoveTree(folder))
        throw std::runtime_error("Cannot delete " + folder);
}

}  // namespace Vorn::Experiences
