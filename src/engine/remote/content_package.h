#pragma once

#include <memory>

#include "core/task.h"
#include "engine/remote/catalog.h"

namespace Mirrorling {

class AssetLibrary;

/// One package of a catalog for this app run: downloaded once, its assets made once.
class ContentPackage : public std::enable_shared_from_this<ContentPackage> {
public:
    /// The same object for the same files, however often their catalog is loaded.
    static std::shared_ptr<ContentPackage> Of(const CatalogPackage& listing, const std::string& catalogSource);

    ContentPackage(std::vector<CatalogFile> files, std::string catalogSource);

    /// Callers share the download. After a failure the next call tries again.
    Task<std::shared_ptr<AssetLibrary>> Open();
    /// The share of its bytes that is in the cache, as far as `Open` has got.
    float Progress() const;

private:
    Task<std::shared_ptr<AssetLibrary>> Download();

    std::vector<CatalogFile> _files;
    std::vector<float> _fileProgress;
    std::string _catalogSource;
    Task<std::shared_ptr<AssetLibrary>> _opening;
};

}  // namespace Mirrorling
