#include "tryon/garments/garment_selector.h"

#include "core/clock.h"
#include "core/log.h"
#include "tryon/garments/garment_asset.h"

namespace Vorn::VTO {
namespace {

/// Whether it is the empty garment of the whole body, the torso or the legs. Their objects are named by their ids.
bool IsNothing(std::string_view id) {
    return id == "0" || id == "1" || id == "2";
}
bool IsNothing(const GarmentRecord& record) {
    return IsNothing(record->id);
}
template <class Component>
bool IsNothing(const Ref<Component>& component) {
    return IsNothing(component->Name());
}

}  // namespace

MIRRORLING_REGISTER(GarmentSelector);

void GarmentSelector::Describe(Type<GarmentSelector>& type) {
    type.Field("clothTransformSelect", &GarmentSelector::clothTransformSelect);
    type.Field("clothPropertiesSelect", &GarmentSelector::clothPropertiesSelect);
    type.Field("clothGltfSelect", &GarmentSelector::clothGltfSelect).Field("clothApply", &GarmentSelector::clothApply);
    type.Field("otherClothTransformDeselect", &GarmentSelector::otherClothTransformDeselect);
}

void GarmentSelector::OnStart() {
    // A garment that is still waiting to be put back on can be taken off too.
    _currentProperties = clothPropertiesSelect->LastPrimary();

    for (const Ref<GarmentSelector>& other : otherClothTransformDeselect) {
        CallDeselectCurrentOn(other->clothTransformSelect, clothTransformSelect, _currentSelected);
        CallDeselectCurrentOn(other->clothPropertiesSelect, clothPropertiesSelect, _currentProperties);
        CallDeselectCurrentOn(other->clothGltfSelect, clothGltfSelect, _currentAsset);
    }
    clothTransformSelect->OnSecondaryEvent.Add(this, &GarmentSelector::Deselect);
    clothTransformSelect->OnPrimaryEvent.Add(this, &GarmentSelector::ClothTransformSelected);
    clothPropertiesSelect->OnPrimaryEvent.Add(this, &GarmentSelector::ClothPropertiesSelected);
    clothGltfSelect->OnPrimaryEvent.Add(this, &GarmentSelector::ClothGltfSelected);
}

template <class T>
void GarmentSelector::CallDeselectCurrentOn(const Ref<TwoStateEvents<T>>& other, const Ref<TwoStateEvents<T>>& own,
                                            const T& current) {
    // A list goes back to its empty garment when another placement has taken its garment off. That choice must not
    // take off, in turn, what has just been put on.
    const bool isOwn = other.Get() == own.Get();
    other->OnPrimaryEvent.Add(this, [isOwn, own, &current](const T& chosen) {
        if (!current || !chosen || &*current == &*chosen || IsNothing(current)) return;
        if (isOwn || !IsNothing(chosen)) own->InvokeSecondary(current);
    });
}

void GarmentSelector::ClothTransformSelected(Ref<Transform> garment) {
    _currentSelected = garment;
    clothApply->InvokePrimary(garment);
    Log::Message("{:.2f} VTO: GarmentSelector: Garment {} is active, was active = {}", Clock::Now(), garment->Name(),
                 garment->GetObject().IsActiveSelf() ? "True" : "False");
    garment->GetObject().SetActive(true);
}

void GarmentSelector::ClothGltfSelected(Ref<GltfCustomAsset> asset) {
    _currentAsset = asset;
}

void GarmentSelector::Deselect(Ref<Transform> garment) {
    clothApply->InvokeSecondary(garment);
    garment->GetObject().SetActive(false);
    Log::Message("{:.2f} VTO: GarmentSelector: Garment {} hidden", Clock::Now(), garment->Name());
    _currentSelected = nullptr;
}

}  // namespace Vorn::VTO
