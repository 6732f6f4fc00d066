/*
 * Answers requests for sprite atlases from remote content and keeps a loading screen up meanwhile.
 * RequestAtlas counts itself in the shared state and CheckAtlasDownload reads that count when it
 * is created, so both sides meet without knowing each other's objects.
 */
#include "shell/content/remote_atlas_loader.h"

#include "core/app_run.h"
#include "core/log.h"
#include "engine/remote/remote_content_system.h"
#include "engine/scene/scene_manager.h"

namespace Mirrorling {
namespace {

struct AtlasRequests {
    int running = 0;
    CallbackList<> onDone;
};

}  // namespace

MIRRORLING_REGISTER(RemoteAtlasLoader);
MIRRORLING_REGISTER(CheckAtlasDownload);

bool RemoteAtlasLoader::IsRequest() {
    return AppState<AtlasRequests>().running > 0;
}

CallbackList<>& RemoteAtlasLoader::OnRequestDone() {
    return AppState<AtlasRequests>().onDone;
}

void RemoteAtlasLoader::OnEnable() {
    AppState<SpriteAtlases>().onRequest.Add(this, &RemoteAtlasLoader::RequestAtlas);
    // The loader's object outlives a change of scene, so atlases requested by later scenes still
    // find it subscribed.
    SceneManager::Current().KeepAcrossScenes(GetObject());
}

void RemoteAtlasLoader::OnDisable() {
    AppState<SpriteAtlases>().onRequest.RemoveAll(this);
}

Task<> RemoteAtlasLoader::RequestAtlas(std::string tag, SpriteAtlases::Answer callback) {
    // Counted before the first suspension, so IsRequest() is true throughout the download.
    ++AppState<AtlasRequests>().running;
    const Ref<SpriteAtlas> atlas = co_await RemoteContentSystem::Current().LoadAsset<SpriteAtlas>(tag);
    if (!atlas) Log::Error("Can't get the atlas {}", tag);
    // The callback is answered even with an empty atlas. The guards keep an exception from
    // skipping the decrement, which would leave IsRequest() true.
    Log::Guard([&] { callback(atlas); });
    Log::Guard(OnRequestDone());
    --AppState<AtlasRequests>().running;
}

void CheckAtlasDownload::Describe(Type<CheckAtlasDownload>& type) {
    type.Field("_loadingScreen", &CheckAtlasDownload::_loadingScreen);
    type.Method("DisableScreen", &CheckAtlasDownload::DisableScreen);
}

void CheckAtlasDownload::OnCreate() {
    // With nothing running there would be no completion to hide the screen again, so it isn't
    // shown.
    if (!RemoteAtlasLoader::IsRequest()) return;
    _loadingScreen->SetActive(true);
    RemoteAtlasLoader::OnRequestDone().Add(this, &CheckAtlasDownload::DisableScreen);
}

void CheckAtlasDownload::DisableScreen() {
    _loadingScreen->SetActive(false);
    // Unsubscribes, so later requests don't call this object again.
    RemoteAtlasLoader::OnRequestDone().RemoveAll(this);
}

}  // namespace Mirrorling
