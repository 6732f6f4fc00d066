/*
 * Keeps one ContentPackage for each listing and runs its download. Open starts Download or hands
 * out the task that is there; Download fetches the files through ContentCache and builds an
 * AssetLibrary on them, backed by the app's own. Meanwhile each fetch writes its share into
 * _fileProgress, which Progress sums up.
 */
#include "engine/remote/content_package.h"

#include <map>

#include "core/app_run.h"
#include "core/json.h"
#include "engine/content/asset_library.h"
#include "engine/remote/content_cache.h"

namespace Mirrorling {
namespace {

struct KnownPackages {
    std::map<std::string, std::shared_ptr<ContentPackage>> byListing;
};

}  // namespace

std::shared_ptr<ContentPackage> ContentPackage::Of(const CatalogPackage& listing, const std::string& catalogSource) {
    // The key holds the whole listing, so a catalog with a changed file hash gets a new package,
    // while the old one keeps its files.
    auto& package = AppState<KnownPackages>().byListing[catalogSource + Json::WriteRecord(listing)];
    if (!package) package = std::make_shared<ContentPackage>(listing.files, catalogSource);
    return package;
}

// _fileProgress is sized from the member, as the parameter has been moved from by then. This needs
// _files to be declared first.
ContentPackage::ContentPackage(std::vector<CatalogFile> files, std::string catalogSource)
    : _files(std::move(files)), _fileProgress(_files.size()), _catalogSource(std::move(catalogSource)) {}

Task<std::shared_ptr<AssetLibrary>> ContentPackage::Open() {
    if (!_opening || _opening.HasFailed()) _opening = Download();
    return _opening;
}

// Weighted by size: files of 300 and 100 bytes, at 0.5 and 1, give 250 / 400 = 0.625. If the sizes
// add up to 0, the result stays 0.
float ContentPackage::Progress() const {
    double total = 0, fetched = 0;
    for (std::size_t i = 0; i < _files.size(); ++i) {
        total += static_cast<double>(_files[i].size);
        fetched += static_cast<double>(_files[i].size) * _fileProgress[i];
    }
    return total > 0 ? static_cast<float>(fetched / total) : 0;
}

Task<std::shared_ptr<AssetLibrary>> ContentPackage::Download() {
    std::vector<Task<std::string>> fetches;
    for (std::size_t i = 0; i < _files.size(); ++i) {
        const auto report = [this, i](float progress) { _fileProgress[i] = progress; };
        fetches.push_back(ContentCache::FetchFile(_files[i], _catalogSource, report));
    }

    // Every fetch is awaited, so that none outlives the package or fails unheard.
    std::vector<ContentFile> files;
    std::exception_ptr failure;
    for (std::size_t i = 0; i < _files.size(); ++i) {
        try {
            std::string path = co_await fetches[i];
            files.push_back({_files[i].name, std::move(path)});
        } catch (const std::exception&) {
            // The first failure in file order is the one passed on; later ones are dropped.
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
    co_return std::make_shared<AssetLibrary>(files, &AssetLibrary::OfApp());
}

}  // namespace Mirrorling
