#include "experiences/file_manager.h"

#include <filesystem>

#include "platform/zip/zip_writer.h"

namespace Vorn::Experiences {

void FileManager::SaveZip(const std::string& folder, const std::string& zipPath) {
    ZipFolder(folder, zipPath);
}

void FileManager::DeleteFile(const std::string& path) {
    std::filesystem::remove(path);
}

void FileManager::DeleteAllInDirectory(const std::string& folder) {
    if (std::filesystem::is_directory(folder)) std::filesystem::remove_all(folder);
}

}  // namespace Vorn::Experiences
