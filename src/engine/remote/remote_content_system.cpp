/*
 * Finds the package that holds an address or a scene, has it downloaded and loads from it. Locate
 * asks the added locators and then the main catalog, the package's Open gives an AssetLibrary, and
 * that library or the SceneManager does the loading. Errors travel as exceptions up to the
 * routines that callers use, which turn them into an empty result and a log entry or, for scenes,
 * into the load's error.
 */
#include "engine/remote/remote_content_system.h"

#include "core/app_run.h"
#include "core/log.h"
#include "engine/content/asset_library.h"
#include "engine/remote/content_cache.h"
#include "engine/remote/content_package.h"
#include "engine/scene/scene_manager.h"

namespace Mirrorling {
namespace {

using Locator = RemoteContentSystem::Locator;

/// How much of a scene's progress the download stands for.
constexpr float kDownloadShare = 0.9f;

Task<Locator> FetchLocator(std::string source) {
    co_return std::make_shared<const ResourceLocator>(source, co_await ContentCache::FetchCatalog(source));
}

void LogFailure(std::string_view what, const std::exception& error) {
    Log::Error("Can't load {}: {}", what, error.what());
}

}  // namespace

RemoteContentSystem& RemoteContentSystem::Current() {
    return Service<RemoteContentSystem>();
}

RemoteContentSystem::RemoteContentSystem(std::string mainCatalogUrl) : _mainCatalogUrl(std::move(mainCatalogUrl)) {}

Routine<Locator> RemoteContentSystem::LoadContentCatalog(std::string source) {
    try {
        co_return co_await FetchLocator(std::move(source));
    } catch (const std::exception& error) {
        LogFailure("a catalog", error);
    }
    co_return nullptr;
}

void RemoteContentSystem::AddResourceLocator(Locator locator) {
    // The result of a failed LoadContentCatalog can thus be passed on unchecked.
    if (!locator) return;
    // A replaced locator moves to the end and is asked last: adding A again to A, B gives B, A.
    std::erase_if(_locators, [&](const Locator& known) { return known->Source() == locator->Source(); });
    _locators.push_back(std::move(locator));
}

Routine<ResourceLocation> RemoteContentSystem::Locate(Lookup lookup) {
    // Nothing is awaited inside this loop, so the list can't change under it.
    for (const Locator& locator : _locators) {
        if (auto location = lookup(*locator)) co_return *location;
    }
    if (!_mainCatalogUrl.empty()) {
        // The task is kept, so callers share one fetch and later ones get its result. After a
        // failure the next lookup starts a new one.
        if (!_mainCatalog || _mainCatalog.HasFailed()) _mainCatalog = FetchLocator(_mainCatalogUrl);
        if (auto location = lookup(*co_await _mainCatalog)) co_return *location;
    }
    throw std::runtime_error("no catalog lists it");
}

Routine<Ref<DataAsset>> RemoteContentSystem::LoadByAddress(std::string address) {
    try {
        // The app's own asset wins over a catalog's with the same address, and needs no download.
        if (Ref<DataAsset> own = AssetLibrary::OfApp().Find(address)) co_return own;
        // LoadAt logs its own failures and returns empty, so the handler below is reached for a
        // failed lookup and nothing is logged twice.
        co_return co_await LoadAt(co_await Locate([&](const auto& locator) { return locator.Locate(address); }));
    } catch (const std::exception& error) {
        LogFailure(address, error);
    }
    co_return nullptr;
}

Routine<Ref<DataAsset>> RemoteContentSystem::LoadAt(ResourceLocation location) {
    try {
        co_return (co_await location.package->Open())->Load<DataAsset>(location.name);
    } catch (const std::exception& error) {
        LogFailure(location.name, error);
    }
    co_return nullptr;
}

Routine<bool> RemoteContentSystem::DownloadDependencies(std::string address) {
    try {
        if (AssetLibrary::OfApp().Find(address)) co_return true;
        const ResourceLocation location = co_await Locate([&](const ResourceLocator& locator) {
            const auto asset = locator.Locate(address);
            // An address listed both as an asset and as a scene counts as the asset.
            return asset ? asset : locator.LocateScene(address);
        });
        co_await location.package->Open();
        co_return true;
    } catch (const std::exception& error) {
        LogFailure(address, error);
    }
    co_return false;
}

// Returns a load that the caller can poll. The routine shares ownership, so the load stays valid
// even if the caller drops it.
std::shared_ptr<const SceneLoad> RemoteContentSystem::LoadScene(std::string name, LoadMode mode) {
    auto load = std::make_shared<SceneLoad>();
    RunSceneLoad(std::move(name), mode, load);
    return load;
}

Routine<> RemoteContentSystem::RunSceneLoad(std::string name, LoadMode mode, std::shared_ptr<SceneLoad> load) {
    try {
        const ResourceLocation scene = co_await Locate([&](const auto& locator) { return locator.LocateScene(name); });
        const auto opening = scene.package->Open();
        // At least a frame, so that scenes unloaded in the caller's frame are gone before this one wakes.
        do {
            // A half-downloaded package shows 0.45. The rest is left for loading the scene itself,
            // which brings it to 1.
            load->progress = kDownloadShare * scene.package->Progress();
            co_await NextFrame();
        } while (!opening.IsDone());
        // The scene is loaded with the package's library, so that it can find the assets that came
        // with it.
        SceneManager::Current().LoadNow(scene.name, mode, opening.Result().get());
    } catch (const std::exception& error) {
        load->error = error.what();
    }
    // Set after a failure too, so that a caller waiting for the end gets there. The error is
    // written before done, and tells the two outcomes apart.
    load->progress = 1;
    load->done = true;
}

}  // namespace Mirrorling
