/*
 * Turns avatar selections into model loads and announces how each load ended. A selection goes
 * through AddToQueue into a single waiting slot, which LoadGltf empties in a loop until nothing
 * waits. The busy flag keeps a second loop from starting while the first is suspended in a load.
 */
#include "avatars/loading/avatars_load_queue.h"

#include <cstdio>

#include "core/log.h"
#include "core/url.h"

namespace Vorn::Avatars {
namespace {

constexpr float kProgressOnSelection = -1;

}  // namespace

MIRRORLING_REGISTER(AvatarsLoadQueue);

void AvatarsLoadQueue::Describe(Type<AvatarsLoadQueue>& type) {
    type.Field("loadTransformEvent", &AvatarsLoadQueue::loadTransformEvent);
    type.Field("loadingProgress", &AvatarsLoadQueue::loadingProgress);
    type.Field("avatarGltfSelected", &AvatarsLoadQueue::avatarGltfSelected);
}

bool AvatarsLoadQueue::IsInvalidOrEmbedded(const GltfCustomAsset& asset) {
    return !asset.Importer() || (asset.Importer()->Url().empty() && !asset.AwaitsImporter());
}

void AvatarsLoadQueue::OnStart() {
    if (!loadTransformEvent || !loadingProgress || !avatarGltfSelected) {
        return Log::Error("There is no attached Events. Please check AvatarsLoadQueue");
    }
    avatarGltfSelected->OnPrimaryEvent.Add(this, &AvatarsLoadQueue::AddToQueue);
}

void AvatarsLoadQueue::AddToQueue(Ref<GltfCustomAsset> asset) {
    if (!asset) return;
    loadingProgress->Invoke(kProgressOnSelection);
    // The asset's Load takes its callback by value, so clearing this doesn't silence a load that
    // is already running.
    _onProgress = nullptr;
    if (IsInstantiated(*asset) || IsInvalidOrEmbedded(*asset)) return;

    // A download outlives the queue's scene, and must not drive the next scene's progress display.
    _onProgress = [queue = Ref<AvatarsLoadQueue>(this)](float progress) {
        if (queue) queue->loadingProgress->Invoke(progress);
    };
    // Overwrites whatever was waiting: if B and then C are selected while A loads, only C follows
    // A.
    _toLoad = asset;
    if (!_loading) LoadGltf();
}

Routine<> AvatarsLoadQueue::LoadGltf() {
    _loading = true;
    // The slot is emptied before the load is awaited, so a selection made meanwhile is found on
    // the next turn.
    while (const Ref<GltfCustomAsset> asset = std::exchange(_toLoad, nullptr)) {
        bool loaded = false;
        try {
            // An exception leaves the flag false, and so ends in the same failure event as a load
            // that returns false.
            loaded = co_await asset->Load(_onProgress);
        } catch (const std::exception& failure) {
            std::printf("Exception caught: %s\n", failure.what());
        }
        // The load may have given the asset the importer of an address that was found only now.
        const std::string url = asset && asset->Importer() ? asset->Importer()->Url() : "";
        // A listener that throws must not leave the queue busy.
        Log::Guard([&] { Announce(asset, loaded, url); });
    }
    _loading = false;
}

void AvatarsLoadQueue::Announce(const Ref<GltfCustomAsset>& asset, bool loaded, const std::string& url) {
    // The asset was there when the loop took it, so null here means it went away during the load.
    if (!asset) return;
    if (loaded) return loadTransformEvent->InvokePrimary(&asset->GetTransform());
    Log::Error("Loading of {} is failed", WithoutQuery(url));
    loadTransformEvent->InvokeSecondary(&asset->GetTransform());
}

}  // namespace Vorn::Avatars
