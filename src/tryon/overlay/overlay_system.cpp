/*
 * Turns garment and avatar events into mask announcements. A garment's record must arrive before
 * its transform, which then gets a container with the layer and the mask's address. Loading or
 * selecting a garment downloads the mask if needed, subscribes the garment and announces the mask
 * through `updateEvents`, which passes it to every subscribed updater. Deselecting it unsubscribes
 * the garment and clears its layer. Avatars are subscribed in the same way, after getting a
 * material of their own.
 */
#include "tryon/overlay/overlay_system.h"

#include "core/log.h"
#include "engine/render/renderer.h"
#include "tryon/garments/catalogue.h"

namespace Vorn::VTO {
namespace {

constexpr std::array<const char*, 3> kLayerNames{"_Layer0", "_Layer1", "_Layer2"};
// Shorter than `kLayerNames`: layer 2 has no "Out" mask, so this array needs its own bounds check.
constexpr std::array<const char*, 2> kOutNames{"_Layer0Out", "_Layer1Out"};

bool IsKnownLayer(int layer) {
    return layer >= 0 && layer < std::ssize(kLayerNames);
}

bool HasModel(Transform& garment) {
    // Inactive renderers count too, so a hidden garment still passes as one with a model.
    return garment.GetObject().GetComponentInChildren<Renderer>(Search::All) != nullptr;
}

}  // namespace

MIRRORLING_REGISTER(OverlaySystem);

void OverlaySystem::Describe(Type<OverlaySystem>& type) {
    using Self = OverlaySystem;
    type.Field("server", &Self::server).Field("animations", &Self::animations);
    type.Field("avatarSelectEvent", &Self::avatarSelectEvent).Field("avatarLoadEvent", &Self::avatarLoadEvent);
    type.Field("clothPropertiesCreate", &Self::clothPropertiesCreate);
    type.Field("clothTransformCreate", &Self::clothTransformCreate);
    type.Field("clothSelectEvents", &Self::clothSelectEvents).Field("clothLoadEvents", &Self::clothLoadEvents);
    type.Field("updateEvents", &Self::updateEvents);
}

void OverlaySystem::OnStart() {
    clothPropertiesCreate->OnEvent.Add(this, &OverlaySystem::GetClothLayer);
    clothTransformCreate->OnEvent.Add(this, &OverlaySystem::CreateClothLayerContainer);
    // Catches up with an avatar selected before this listener was added. `UpdateAvatarMask`
    // ignores null.
    UpdateAvatarMask(avatarSelectEvent->LastPrimary());
    avatarLoadEvent->OnPrimaryEvent.Add(this, &OverlaySystem::UpdateAvatarMask);
    avatarSelectEvent->OnPrimaryEvent.Add(this, &OverlaySystem::UpdateAvatarMask);
    avatarSelectEvent->OnSecondaryEvent.Add(this, &OverlaySystem::Unsubscribe);
    for (const Ref<TransformChannel>& channel : clothLoadEvents) {
        channel->OnSecondaryEvent.Add(this, &OverlaySystem::UpdateClothLayerProperty);
        channel->OnPrimaryEvent.Add(this, &OverlaySystem::UpdateLayersTexture);
    }
    for (const Ref<TransformChannel>& channel : clothSelectEvents) {
        channel->OnPrimaryEvent.Add(this, &OverlaySystem::UpdateLayersTexture);
        channel->OnSecondaryEvent.Add(this, &OverlaySystem::RemoveLayersTexture);
    }
}

void OverlaySystem::OnDestroy() {
    if (!updateEvents) return;
    // The garments go with the scene. Their masks would leave holes in the next body to be shown.
    for (const char* name : kLayerNames) updateEvents->RemoveTexture(name);
    // Must follow the removals, which reach the updaters and the recorder through the listeners
    // dropped here. The recorder has to note the nulls, because `CurrentTextures` survives the
    // clearing.
    updateEvents->Clear();
}

void OverlaySystem::CreateClothLayerContainer(Ref<Transform> garment) {
    const Ref<LayersTextureContainer> container = garment->GetObject().GetOrAddComponent<LayersTextureContainer>();
    // The record comes from the latest properties event, so this handler relies on that event
    // having been raised for the same garment.
    const Properties& record = *_lastClothProperties;
    container->layer = record.layer;
    container->textureUrl = FileUrlOf(*server, record.id, "mask.png");
    garment->GetComponent<TesAnimator>()->Add(animations);
    if (!IsKnownLayer(record.layer)) {
        Log::Error("Garment {} has the unknown layer {}, and will hide nothing", record.id, record.layer);
    }
}

void OverlaySystem::UpdateAvatarMask(Ref<Transform> avatar) {
    if (avatar) Subscribe(GetPreparedAvatarUpdater(avatar->GetObject()));
}

LayersUpdater& OverlaySystem::GetPreparedAvatarUpdater(SceneObject& avatar) const {
    Ref<LayersUpdater> updater = avatar.GetComponent<LayersUpdater>();
    // An avatar comes through here on loading and again on selection. The animations go in only
    // along with a new updater, so they aren't added twice.
    if (!updater) {
        updater = avatar.AddComponent<LayersUpdater>();
        if (const Ref<TesAnimator> animator = avatar.GetComponent<TesAnimator>()) animator->Add(animations);
    }
    updater->DuplicateMaterial();
    return *updater;
}

void OverlaySystem::Subscribe(LayersUpdater& updater) {
    // Replays the remembered masks, nulls included, so a newcomer also drops masks that were
    // cleared while it wasn't listening.
    for (const auto& [name, mask] : updateEvents->CurrentTextures) updater.UpdateTexture(name, mask);
    // Removing first keeps a repeated subscription from applying each announcement twice.
    updateEvents->OnUpdateLayer.RemoveAll(&updater);
    updateEvents->OnUpdateLayer.Add(&updater, &LayersUpdater::UpdateTexture);
}

void OverlaySystem::Unsubscribe(Ref<Transform> object) {
    const Ref<LayersUpdater> updater = object ? object->GetComponent<LayersUpdater>() : nullptr;
    if (updater) updateEvents->OnUpdateLayer.RemoveAll(updater);
}

void OverlaySystem::UpdateClothLayerProperty(Ref<Transform> garment) {
    garment->GetComponent<LayersTextureContainer>()->UpdateShaderLevel();
}

// The garment can be destroyed or deselected during either wait, so it is tested again after each.
// The container is used only after those tests.
Routine<> OverlaySystem::UpdateLayersTexture(Ref<Transform> garment) {
    const Ref<LayersTextureContainer> container = garment->GetComponent<LayersTextureContainer>();
    if (!IsKnownLayer(container->layer)) co_return;
    if (!container->texture) {
        // The call that started the download is the one that publishes it.
        if (container->textureLoading) co_return;
        co_await container->LoadTexture();
    }
    if (!garment || !HasModel(*garment)) co_return;

    co_await NextFrame();
    // A garment deselected during the frame must not publish, or it would hide parts of the body
    // while not being shown itself.
    if (!garment || !garment->GetObject().IsActiveSelf()) co_return;
    // Subscribing before the announcement gives the garment the masks of the other layers and then
    // its own. If the download failed, the announced mask is null and the layer is cleared.
    Subscribe(*container);
    updateEvents->OnUpdateLayer(kLayerNames[container->layer], container->texture);
}

void OverlaySystem::RemoveLayersTexture(Ref<Transform> garment) {
    // Done first, so the garment being taken off doesn't receive the changes announced below.
    Unsubscribe(garment);
    const Ref<LayersTextureContainer> container = garment->GetComponent<LayersTextureContainer>();
    // An empty garment has published nothing, and its layer may be another placement's.
    if (!IsKnownLayer(container->layer) || !HasModel(*garment)) return;
    updateEvents->RemoveTexture(kLayerNames[container->layer]);
    // Layer 1 clears "_Layer1" and then sends its mask as "_Layer1Out"; layer 2 only clears
    // "_Layer2".
    if (container->texture && container->layer < std::ssize(kOutNames)) {
        updateEvents->OnUpdateLayer(kOutNames[container->layer], container->texture);
    }
}

}  // namespace Vorn::VTO
