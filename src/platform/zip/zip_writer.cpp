/*
 * Packs a folder's files into an archive under a temporary name and then renames it to the target,
 * so a failure before the rename leaves an older archive as it was. Files are first listed and
 * registered as sources. libzip reads and compresses their contents only in `zip_close`, so they
 * must stay in place until then.
 */
#include "platform/zip/zip_writer.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/partial_files.h"

namespace Mirrorling {
namespace {

namespace fs = std::filesystem;

// zlib's own default. libzip's is the slowest level, which gains nothing on video.
constexpr int kDeflateLevel = 6;

std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // `is_regular_file` follows links, so a link to a file has to be ruled out separately.
        if (entry.is_regular_file() && !entry.is_symlink()) files.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting makes the order of the entries repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void ZipFolder(const std::string& folder, const std::string& zipPath) {
    const auto failure = [&](const char* reason) {
        return std::runtime_error(fmt::format("Cannot write {}: {}", zipPath, reason));
    };
    const auto files = FilesBelow(folder);
    if (files.empty()) throw failure("there are no files to pack");

    // libzip's own temporary file is named after its target, and so bears the mark too.
    const std::string partial = zipPath + kPartialMark;
    // The deleter drops the unfinished archive when anything below throws.
    std::unique_ptr<zip_t, void (*)(zip_t*)> archive(zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr),
                                                     zip_discard);
    if (!archive) throw failure("the file cannot be opened");

    for (const auto& file : files) {
        zip_source_t* source = zip_source_file(archive.get(), file.c_str(), 0, -1);
        if (!source) throw failure(zip_strerror(archive.get()));
        // `/a/scan/video/1.mp4` below `/a/scan` is stored as `video/1.mp4`.
        const auto name = file.lexically_relative(folder).generic_string();
        const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // Only a successful `zip_file_add` takes over the source.
            zip_source_free(source);
            throw failure(zip_strerror(archive.get()));
        }
        zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, kDeflateLevel);
    }
    // A successful close frees the handle.
    if (zip_close(archive.get()) != 0) throw failure(zip_strerror(archive.get()));
    (void)archive.release();
    // Narrowed before the rename, so that the archive never has wider permissions under its final
    // name.
    fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write);
    fs::rename(partial, zipPath);
}

}  // namespace Mirrorling
