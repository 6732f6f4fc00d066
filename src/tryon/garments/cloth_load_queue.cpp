/*
 * A request on the channel's primary goes into a single slot, which one coroutine empties, loading
 * garment after garment and answering each success on the same channel's secondary. A failed load
 * gets no answer.
 */
#include "tryon/garments/cloth_load_queue.h"

#include "core/log.h"

namespace Vorn::VTO {

MIRRORLING_REGISTER(ClothLoadQueue);

void ClothLoadQueue::Describe(Type<ClothLoadQueue>& type) {
    type.Field("avatarSelected", &ClothLoadQueue::avatarSelected);
    type.Field("clothGltfSelected", &ClothLoadQueue::clothGltfSelected);
    type.Field("loadingProgress", &ClothLoadQueue::loadingProgress);
}

void ClothLoadQueue::AddToQueue(Ref<Transform> garment) {
    const Ref<GltfCustomAsset> asset = garment->GetComponent<GltfCustomAsset>();
    loadingProgress->Invoke(-1);
    _onProgress = {};
    if (asset->CurrentScene()) return;

    // Captures the channel and not this component, because the importer keeps the callback after
    // the load.
    _onProgress = [channel = loadingProgress](float progress) { channel->Invoke(progress); };
    _queue = asset;
    if (!_loader.IsRunning()) _loader = LoadGltfAsync();
}

Routine<> ClothLoadQueue::LoadGltfAsync() {
    // Whoever asks is never answered from inside its own request.
    do {
        co_await NextFrame();
    } while (!CanBeDressed());

    // The slot is emptied before the load, so a request made meanwhile lands in it: if B and then
    // C are asked for while A loads, C comes next and B is dropped.
    while (const Ref<GltfCustomAsset> asset = std::exchange(_queue, nullptr)) {
        try {
            if (co_await asset->Load(_onProgress)) clothGltfSelected->InvokeSecondary(&asset->GetTransform());
        } catch (const std::exception&) {
            Log::Exception();
        }
    }
}

bool ClothLoadQueue::CanBeDressed() const {
    const Ref<AvatarConfiguration>& avatar = avatarSelected->LastPrimary();
    return avatar && (avatar->format == ModelFormat::Vto || avatar->format == ModelFormat::UndressedGlb ||
                      avatar->format == ModelFormat::UndressedVto);
}

}  // namespace Vorn::VTO
