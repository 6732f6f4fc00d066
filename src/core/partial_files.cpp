/*
 * Walks a folder tree and deletes regular files with the partial mark anywhere in their name.
 */
#include "core/partial_files.h"

#include <filesystem>

namespace Mirrorling {

void RemovePartialFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    // An error in the walk ends it, while a file that can't be removed is passed over.
    std::error_code error, ignored;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::end(entry); entry.increment(error)) {
        const bool isMarked = entry->path().filename().string().find(kPartialMark) != std::string::npos;
        if (isMarked && entry->is_regular_file(ignored)) fs::remove(entry->path(), ignored);
    }
}

}  // namespace Mirrorling
