/*
 * Registers the avatar channels and gives two of them built-in listeners. The model asset channel
 * uses its own announcements to keep a table of importers by URL, which lives in the app run's
 * state. The configuration selection channel clears its remembered selection when that same avatar
 * is deselected.
 */
#include "avatars/avatar_events.h"

#include "avatars/loading/gltf_custom_asset.h"
#include "backend/avatars/avatar_configuration.h"
#include "core/app_run.h"

namespace Vorn::Avatars::Events {
namespace {

struct ImporterCache {
    std::map<std::string, Ref<AvatarGltfImport>> byUrl;
};

/// Null unless the asset has one that downloads its model.
AvatarGltfImport* DownloadingImporter(const GltfCustomAsset* asset) {
    AvatarGltfImport* importer = asset ? asset->Importer() : nullptr;
    // An importer without a URL has no key to be shared under.
    return importer && !importer->Url().empty() ? importer : nullptr;
}

}  // namespace

MIRRORLING_REGISTER(AllAvatarsLoadedEvent);
MIRRORLING_REGISTER(AvatarConfigurationCreatedEvent);
MIRRORLING_REGISTER(AvatarConfigurationSelectEvent);
MIRRORLING_REGISTER(AvatarGltfCreatedEvent);
MIRRORLING_REGISTER(AvatarGltfSelectEvent);
MIRRORLING_REGISTER(AvatarTransformApplyEvent);
MIRRORLING_REGISTER(AvatarTransformCreatedEvent);
MIRRORLING_REGISTER(AvatarTransformLoadEvent);
MIRRORLING_REGISTER(AvatarTransformSelectEvent);
MIRRORLING_REGISTER(PoolCreateTransformEvent);

AvatarGltfCreatedEvent::AvatarGltfCreatedEvent() {
    OnPrimaryEvent.Add(nullptr, [](const Ref<GltfCustomAsset>& asset) {
        // `emplace` leaves an existing entry alone, so when two assets have the same URL, the
        // importer announced first stays.
        if (auto* importer = DownloadingImporter(asset))
            AppState<ImporterCache>().byUrl.emplace(importer->Url(), importer);
    });
    OnSecondaryEvent.Add(nullptr, [](const Ref<GltfCustomAsset>& asset) {
        if (auto* importer = DownloadingImporter(asset)) AppState<ImporterCache>().byUrl.erase(importer->Url());
    });
}

// Static because the table belongs to the app run and not to the channel. Looking up an unknown
// URL adds no entry.
Ref<AvatarGltfImport> AvatarGltfCreatedEvent::GetFromCache(const std::string& url) {
    const auto& importers = AppState<ImporterCache>().byUrl;
    const auto found = importers.find(url);
    return found == importers.end() ? nullptr : found->second;
}

AvatarConfigurationSelectEvent::AvatarConfigurationSelectEvent() {
    // Only deselecting the current avatar clears the selection. If B is selected first and A
    // deselected afterwards, the last primary is still B and stays. This relies on the channel
    // recording the new secondary value before its listeners run.
    OnSecondaryEvent.Add(nullptr, [this] {
        if (LastSecondary() == LastPrimary()) OnPrimaryEvent.ForgetLast();
    });
}

}  // namespace Vorn::Avatars::Events
