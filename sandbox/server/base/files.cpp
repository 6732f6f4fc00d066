/*
 * Reads and writes whole files and joins relative paths to a folder. WriteFile fills a temporary
 * file and renames it at the end, so a reader of the target finds the old bytes or the new ones,
 * not a part.
 */
#include "base/files.h"

#include <algorithm>
#include <fstream>

#include "base/crypto.h"

namespace Sandbox {

std::string ReadFile(const Path& file) {
    std::string bytes(std::filesystem::file_size(file), '\0');
    std::ifstream stream(file, std::ios::binary);
    if (!stream.read(bytes.data(), std::ssize(bytes))) throw std::runtime_error("Cannot read " + file.string());
    return bytes;
}

void WriteFile(const Path& file, std::string_view bytes) {
    using std::filesystem::perms;
    std::filesystem::create_directories(file.parent_path());
    // The random part keeps two writers of the same file from sharing a temporary one.
    const Path partial = file.string() + "." + RandomHex(4) + ".partial";
    std::ofstream stream(partial, std::ios::binary);
    std::filesystem::permissions(partial, perms::owner_read | perms::owner_write);
    stream.write(bytes.data(), std::ssize(bytes));
    // Closing flushes, so the check below also catches late write errors.
    stream.close();
    if (!stream) {
        std::filesystem::remove(partial);
        throw std::runtime_error("Cannot write " + file.string());
    }
    std::filesystem::rename(partial, file);
}

std::optional<Path> Below(const Path& folder, std::string_view relative) {
    const Path path(relative);
    // Whole path parts are compared: a..b passes, a/../b does not.
    const bool climbs = std::any_of(path.begin(), path.end(), [](const Path& part) { return part == ".."; });
    if (path.empty() || path.is_absolute() || climbs || relative.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    return folder / path;
}

}  // namespace Sandbox
