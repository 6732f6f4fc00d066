#pragma once

#include "tryon/garment_events.h"

namespace Vorn::VTO {

/// Shows and hides the garments of one placement, and takes its garment off when a listed placement puts one on. A
/// selector lists itself to have each garment replace the one before.
class GarmentSelector final : public SceneComponent {
public:
    static void Describe(Type<GarmentSelector>& type);

private:
    void OnStart() override;
    void ClothTransformSelected(Ref<Transform> garment);
    void ClothPropertiesSelected(GarmentRecord record) { _currentProperties = std::move(record); }
    void ClothGltfSelected(Ref<GltfCustomAsset> asset);
    void Deselect(Ref<Transform> garment);

    /// Has a choice on `other`'s channel raise the secondary of `own` with what is `current` here.
    template <class T>
    void CallDeselectCurrentOn(const Ref<TwoStateEvents<T>>& other, const Ref<TwoStateEvents<T>>& own,
                               const T& current);

    Ref<TransformChannel> clothTransformSelect;
    Ref<PropertiesChannel> clothPropertiesSelect;
    Ref<GltfChannel> clothGltfSelect;
    Ref<ClothTransformApplyEvent> clothApply;
    std::vector<Ref<GarmentSelector>> otherClothTransformDeselect;

    GarmentRecord _currentProperties;
    Ref<Transform> _currentSelected;
    Ref<GltfCustomAsset> _currentAsset;
};

}  // namespace Vorn::VTO
