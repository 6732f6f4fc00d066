/*
 * Lays out the model cache on disk and judges whether a cached file can still be used. Each scan
 * has a folder, with one folder per format in it, and the file's name alone carries what is needed
 * to check it: processing time and length. Ids and times become parts of paths, so both must pass
 * the safe name check before a cache object exists.
 */
#include "avatars/cache/model_cache.h"

#include <fmt/core.h>

#include <filesystem>

#include "core/date_time.h"
#include "core/settings.h"
#include "core/text.h"

namespace Vorn::Avatars {
namespace {

namespace fs = std::filesystem;

double TimeOf(const std::string& text) {
    const std::optional<double> time = ParseDateTime(text);
    if (!time) throw std::runtime_error(fmt::format("\"{}\" is not a date and time", text));
    return *time;
}

}  // namespace

std::string CacheRoot() {
    return Folders::Current().data + "/Avatars";
}

std::optional<std::string> ScanCacheFolder(std::string_view scanId) {
    const std::optional<std::string> name = SafePathComponent(scanId);
    if (!name) return std::nullopt;
    return CacheRoot() + "/" + *name;
}

std::optional<ModelCache> ModelCache::For(std::string_view scanId, std::string_view formatName,
                                          std::string processedAt) {
    const std::optional<std::string> scanFolder = ScanCacheFolder(scanId);
    if (!scanFolder) return std::nullopt;
    ModelCache cache;
    cache._folder = fmt::format("{}/{}", *scanFolder, formatName);
    cache._processedAt = std::move(processedAt);
    // Checked in the form that `FileName` writes, with colons replaced. An empty time skips the
    // check, because the file is then called `Unknown`.
    if (!cache._processedAt.empty() && !SafePathComponent(ReplaceAll(cache._processedAt, ":", "_")))
        return std::nullopt;
    return cache;
}

std::optional<std::string> ModelCache::FindValidFile() const {
    if (!fs::is_directory(_folder)) return std::nullopt;
    // Looks at the first entry only, which is enough because saving empties the folder first.
    const fs::directory_iterator file(_folder);
    if (file == fs::directory_iterator()) return std::nullopt;

    const std::vector<std::string> parts = Split(file->path().filename().string(), "&");
    // The length in the name exposes a write that was cut short: `Unknown&2048` counts only if the
    // file has exactly 2048 bytes.
    if (parts.size() != 2 || parts[1] != std::to_string(file->file_size())) return std::nullopt;
    // Undoes the colon replacement to compare times; an equal time is still valid. If the scan has
    // a time but the file is called `Unknown`, parsing throws, and the download provider then
    // treats that as no cached file.
    if (!_processedAt.empty() && TimeOf(ReplaceAll(parts[0], "_", ":")) < TimeOf(_processedAt)) return std::nullopt;
    return file->path();
}

void ModelCache::Save(std::span<const std::uint8_t> model) const {
    // On a worker, which may not ask the run for the data folder; `_folder` is made of safe names below it.
    fs::remove_all(_folder);
    WriteFile(_folder + "/" + FileName(model.size()), model);
}

std::string ModelCache::FileName(std::size_t length) const {
    return fmt::format("{}&{}", _processedAt.empty() ? "Unknown" : ReplaceAll(_processedAt, ":", "_"), length);
}

}  // namespace Vorn::Avatars
