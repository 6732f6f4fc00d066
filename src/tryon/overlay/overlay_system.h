#pragma once

#include "tryon/garment_events.h"
#include "tryon/overlay/layers.h"
#include "ui/animation/tes_animator.h"

namespace Vorn::VTO {

/// Hands the mask of each shown garment, under its layer's name, to the avatar and to all shown garments, whose shaders
/// then hide what it covers.
class OverlaySystem final : public SceneComponent {
public:
    static void Describe(Type<OverlaySystem>& type);

private:
    void OnStart() override;
    void OnDestroy() override;

    void GetClothLayer(GarmentRecord record) { _lastClothProperties = std::move(record); }
    void CreateClothLayerContainer(Ref<Transform> garment);
    void UpdateAvatarMask(Ref<Transform> avatar);
    LayersUpdater& GetPreparedAvatarUpdater(SceneObject& avatar) const;
    void Subscribe(LayersUpdater& updater);
    void Unsubscribe(Ref<Transform> object);
    void UpdateClothLayerProperty(Ref<Transform> garment);
    Routine<> UpdateLayersTexture(Ref<Transform> garment);
    void RemoveLayersTexture(Ref<Transform> garment);

    Ref<AssetsServer> server;
    std::vector<Ref<TesAnimationGroup>> animations;
    Ref<TransformChannel> avatarSelectEvent, avatarLoadEvent;
    Ref<ClothPropertiesCreatedEvent> clothPropertiesCreate;
    Ref<ClothTransformCreatedEvent> clothTransformCreate;
    std::vector<Ref<TransformChannel>> clothSelectEvents, clothLoadEvents;
    Ref<LayersTexturesUpdateEvent> updateEvents;

    GarmentRecord _lastClothProperties;
};

}  // namespace Vorn::VTO
