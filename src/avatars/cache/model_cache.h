#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/files.h"

namespace Vorn::Avatars {

/// The folder that holds the models and previews of all avatars.
std::string CacheRoot();
/// The folder of one scan's models and preview. None when the id, which comes from the server, is not a safe name.
std::optional<std::string> ScanCacheFolder(std::string_view scanId);

/// The place on disk of one model: a folder with one file, named for the time at which the scan was processed and
/// for its own length. It is plain data, so a worker may use a copy.
class ModelCache {
public:
    /// None when the scan's id or time is not a safe name. `processedAt` is empty for a scan that has no such time.
    static std::optional<ModelCache> For(std::string_view scanId, std::string_view formatName, std::string processedAt);

    /// The file, if it is whole and not older than the scan. Throws for a malformed time or an unreadable folder.
    std::optional<std::string> FindValidFile() const;
    /// Replaces whatever the folder holds.
    void Save(std::span<const std::uint8_t> model) const;

private:
    std::string FileName(std::size_t length) const;

    std::string _folder;
    std::string _processedAt;
};

}  // namespace Vorn::Avatars
