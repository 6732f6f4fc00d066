/*
 * Merges the experiences from several content catalogs into one new registry. Load fetches the
 * designers' names, awaits LoadCatalogOf for one name after another, appends the built-in entries
 * for one vendor, and sorts the whole by the vendor's settings. Listeners learn of the result
 * through onLoaded, or of an unusable list of designers through onFailed.
 */
#include "shell/content/experiences_catalog_loader.h"

#include <map>

#include "core/files.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/url.h"
#include "engine/remote/remote_content_system.h"

namespace RemoteContent {
namespace {

namespace BuildExperienceSettings = Vorn::Experiences::BuildExperienceSettings;

constexpr const char* kOwnVendor = "vorn";
constexpr const char* kRegistryAddress = "settings";

}  // namespace

using Loader = ExperiencesCatalogLoader;

MIRRORLING_REGISTER(ExperiencesCatalogLoader);

void Loader::Describe(Type<Loader>& type) {
    type.Field("localPath", &Loader::localPath).Field("useLocal", &Loader::useLocal);
    type.Field("designersList", &Loader::designersList);
    type.Field("_vornBackgroundsRegistry", &Loader::_vornBackgroundsRegistry);
    type.Field("vendorChangedEvent", &Loader::vendorChangedEvent);
    type.Field("vendorContentSettings", &Loader::vendorContentSettings);
    type.Field("Platform", &Loader::Platform).Field("RegistryLabel", &Loader::RegistryLabel);
    type.Field("onLoaded", &Loader::onLoaded).Field("onFailed", &Loader::onFailed);
}

Routine<> Loader::Load() {
    Entries entries;
    const auto append = [&entries](const Entries& more) { entries.insert(entries.end(), more.begin(), more.end()); };
    std::vector<std::string> designers;
    try {
        designers = co_await designersList->GetDesignersNames(true);
    } catch (const std::exception&) {
        // Tells the listeners first, then rethrows, which ends the routine before onLoaded could
        // be invoked.
        onFailed.Invoke();
        throw;
    }
    for (const std::string& designer : designers) append(co_await LoadCatalogOf(designer));
    // Coming last, the built-in entries stay behind the designers' ones wherever the sorting finds
    // equal places.
    if (vendorChangedEvent->Last() == kOwnVendor) append(_vornBackgroundsRegistry->Entries());

    // InVendorOrder reads the vendor's settings, so sorting has to wait for their refresh. Until
    // that comes, onLoaded is not invoked.
    co_await WaitWhile([this] { return !vendorContentSettings->Refreshed(); });
    // A fresh registry takes the merged list, so _vornBackgroundsRegistry keeps its own entries.
    const Ref<Registry> merged = Create<Registry>();
    merged->SetEntries(InVendorOrder(entries));
    onLoaded.Invoke(merged);
}

// The name is taken by value because the coroutine still uses it after suspending, when a
// reference might dangle. Each early return gives an empty list, with which Load simply goes on to
// the next designer.
Routine<Loader::Entries> Loader::LoadCatalogOf(std::string designer) {
    // A loader may come in a downloaded scene, which must not have the app read catalogs and files from elsewhere.
    if (useLocal && !Folders::Current().Holds(localPath)) {
        Log::Error("Local catalogs are read only from the app's own files");
        co_return Entries();
    }
    const std::optional<std::string> path = CatalogPathOf(designer);
    if (!path) {
        Log::Warning("Skipping a designer whose name is no file name");
        co_return Entries();
    }
    Log::Message("Loading catalog from {}", *path);
    RemoteContentSystem& content = RemoteContentSystem::Current();
    const RemoteContentSystem::Locator locator = co_await content.LoadContentCatalog(*path);
    if (!locator) co_return Entries();
    // The locator stays added even if the catalog turns out to hold no registry below.
    content.AddResourceLocator(locator);
    Log::Message("Catalog from {} successfully loaded", designer);

    const auto location = locator->Locate<Registry>(kRegistryAddress);
    if (!location) co_return Entries();
    const Ref<Registry> registry = co_await content.LoadAsset<Registry>(*location);
    if (!registry) co_return Entries();
    Log::Message("Adding catalog from {} to registry", designer);
    co_return registry->Entries();
}

std::optional<std::string> Loader::CatalogPathOf(const std::string& designer) const {
    // The raw name is checked before it is encoded. Only the remote path needs encoding; a local
    // one uses the name as it is on disk.
    std::optional<std::string> name = SafePathComponent(designer);
    if (name && !useLocal) name = EncodeUrlComponent(*name);
    if (!name) return std::nullopt;
    return fmt::format("{}/Android/Experiences/catalog_{}_{}.json",
                       useLocal ? localPath : BuildExperienceSettings::RemotePath(),
                       BuildExperienceSettings::ContentBundleVersion, *name);
}

// Sorts by the position of an entry's name among the vendor's experiences, without dropping
// entries that are not listed.
Loader::Entries Loader::InVendorOrder(const Entries& entries) const {
    const auto& listed = vendorContentSettings->Experiences();
    std::multimap<std::ptrdiff_t, Entries::value_type> byPlace;  // equals stay in the order in which they came
    for (const auto& entry : entries) {
        const auto found = std::ranges::find(listed, entry->Name(), &Vorn::Customization::ContentSettings::id);
        // The place -1 puts unlisted entries first. With A, B listed, the entries B, X, A get 1,
        // -1, 0 and come out as X, A, B.
        byPlace.emplace(found == listed.end() ? -1 : found - listed.begin(), entry);
    }
    Entries ordered;
    for (const auto& [place, entry] : byPlace) ordered.push_back(entry);
    return ordered;
}

}  // namespace RemoteContent
