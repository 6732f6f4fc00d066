/*
 * Small loaders that bring remote content into the running app: a configuration's values, a video,
 * assets fetched in advance and a registry of events. Each one awaits its download and then hands
 * the result on. The two that load a single asset do nothing further when it comes back empty.
 */
#include "shell/content/remote_assets.h"

#include "core/json.h"
#include "core/log.h"
#include "engine/video/video_player.h"
#include "framework/config/pre_build_settings.h"
#include "framework/events/scriptable_events_registry.h"
#include "framework/web/requests.h"

namespace Mirrorling {

MIRRORLING_REGISTER(MobileWebConfigurationReader);
MIRRORLING_REGISTER(LoadVideoAsset);
MIRRORLING_REGISTER(LoadAssetsToCache);
MIRRORLING_REGISTER(RemoteEventsRegistryLoader);

void MobileWebConfigurationReader::Describe(Type<MobileWebConfigurationReader>& type) {
    type.Field("local", &MobileWebConfigurationReader::local);
}

Task<> MobileWebConfigurationReader::ReadConfigFile(Ref<DataAsset> configuration) {
    const std::string name = configuration->Name();
    // The asset's own name selects the file, so an asset called Tabs reads Tabs.json, and renaming
    // it means renaming the file on the server.
    const WebRequest request = co_await Requests::Get(fmt::format("{}/{}.json", PreBuildSettings::RemotePath(), name));
    // A failed request ends the task normally, so whoever awaits it carries on with the values the
    // asset already had.
    if (!Requests::Success(request)) co_return;
    Log::Message("Overwrite {} from json", name);
    // The read must end well even so: the tabs and the experiences wait for it with no time-out.
    Log::Guard([&] { Json::Overwrite(*configuration, request.Text()); });
}

void LoadVideoAsset::Describe(Type<LoadVideoAsset>& type) {
    type.Field("videoPlayer", &LoadVideoAsset::videoPlayer).Field("videoClipRef", &LoadVideoAsset::videoClipRef);
    // Registered by name besides being run from OnCreate, so the load may run more than once.
    type.Method("LoadSetVideo", &LoadVideoAsset::LoadSetVideo);
}

Routine<> LoadVideoAsset::LoadSetVideo() {
    const Ref<VideoClip> video = co_await videoClipRef.Load<VideoClip>();
    // Without a clip the player is left alone: its present clip stays and playback isn't started.
    if (!video) co_return;
    videoPlayer->SetClip(video);
    videoPlayer->Play();
}

void LoadAssetsToCache::Describe(Type<LoadAssetsToCache>& type) {
    type.Field("_references", &LoadAssetsToCache::_references);
}

Routine<> LoadAssetsToCache::Download() {
    for (const ContentReference& reference : _references) {
        // References already at hand are skipped. Awaiting inside the loop keeps a single download
        // of this component under way at a time.
        if (!reference.atHand) co_await RemoteContentSystem::Current().DownloadDependencies(reference.address);
    }
}

void RemoteEventsRegistryLoader::Describe(Type<RemoteEventsRegistryLoader>& type) {
    type.Field("assetRegistry", &RemoteEventsRegistryLoader::assetRegistry);
}

Routine<> RemoteEventsRegistryLoader::LoadAndBind() {
    const Ref<ScriptableEventsRegistry> registry = co_await assetRegistry.Load<ScriptableEventsRegistry>();
    // An empty registry must not reach the shared instance, whose events would be updated from
    // nothing.
    if (registry) ScriptableEventsRegistryBuss::Instance()->UpdateEvents(registry);
}

}  // namespace Mirrorling
