#pragma once

#include <memory>

#include "core/object.h"
#include "core/task.h"
#include "engine/remote/resource_locator.h"

namespace Mirrorling {

enum class LoadMode;
struct SceneLoad;

/// Loads assets and scenes by address (docs/downloadable-content.md). An asset is looked for in the app's own content,
/// then in the added catalogs, then in the main one. What was loaded stays for the run. A failure gives an empty
/// result and is logged with its reason; the next call tries again.
class RemoteContentSystem final : public Owner {
public:
    using Locator = std::shared_ptr<const ResourceLocator>;

    static RemoteContentSystem& Current();

    /// The main catalog is fetched when it is first needed. Empty: there is none.
    explicit RemoteContentSystem(std::string mainCatalogUrl);

    /// Takes a URL or a local path. The catalog's addresses are not looked up until its locator is added.
    Routine<Locator> LoadContentCatalog(std::string source);
    /// Takes the place of an earlier locator of the same catalog.
    void AddResourceLocator(Locator locator);

    /// Also empty for an asset that is no `T`.
    template <class T = DataAsset>
    Task<Ref<T>> LoadAsset(std::string address) {
        co_return (co_await LoadByAddress(std::move(address))).template As<T>();
    }
    template <class T = DataAsset>
    Task<Ref<T>> LoadAsset(ResourceLocation location) {
        co_return (co_await LoadAt(std::move(location))).template As<T>();
    }

    /// Brings the files of an asset or scene into the cache, and answers whether they are there.
    Routine<bool> DownloadDependencies(std::string address);

    /// A failure is left to the caller, in the load's `error`.
    std::shared_ptr<const SceneLoad> LoadScene(std::string name, LoadMode mode);

private:
    using Lookup = std::function<std::optional<ResourceLocation>(const ResourceLocator&)>;

    /// Fails when no catalog has it.
    Routine<ResourceLocation> Locate(Lookup lookup);
    Routine<Ref<DataAsset>> LoadByAddress(std::string address);
    Routine<Ref<DataAsset>> LoadAt(ResourceLocation location);
    Routine<> RunSceneLoad(std::string name, LoadMode mode, std::shared_ptr<SceneLoad> load);

    std::string _mainCatalogUrl;
    Task<Locator> _mainCatalog;
    std::vector<Locator> _locators;
};

}  // namespace Mirrorling
