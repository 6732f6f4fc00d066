/*
 * Reads one zip entry into memory through libzip, turning each failure into an empty result, and
 * checks the stated size before it allocates the buffer.
 */
#include "base/archive.h"

#include <zip.h>

#include <memory>

namespace Sandbox {
namespace {

// 512 MiB, or 536870912 bytes, once unpacked.
constexpr zip_uint64_t LargestEntry = 512 << 20;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

}  // namespace

std::optional<std::string> ReadZipEntry(const Path& zip, const std::string& name) {
    const Archive archive(zip_open(zip.c_str(), ZIP_RDONLY, nullptr), zip_discard);
    zip_stat_t info;
    if (!archive || zip_stat(archive.get(), name.c_str(), 0, &info) != 0 || info.size > LargestEntry) {
        return std::nullopt;
    }
    // Declared after the archive, so it is closed first, while the archive is still open.
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen(archive.get(), name.c_str(), 0),
                                                                   zip_fclose);
    std::string bytes(info.size, '\0');
    if (!entry || zip_fread(entry.get(), bytes.data(), bytes.size()) != std::ssize(bytes)) return std::nullopt;
    // The checksum is only compared by the read that finds the end.
    if (char beyond; zip_fread(entry.get(), &beyond, 1) != 0) return std::nullopt;
    return bytes;
}

}  // namespace Sandbox
