/*
 * Two components select a garment when the try-on opens, one if no channel has a selection yet and
 * the other if its channel has one. Both wait a frame, listen for created records, and on a match
 * listen for the asset that follows. InitialStateRestore puts that asset on at once, while
 * LastStateRestore first asks the load channel for it and goes on when the answer comes. The
 * record is kept in _props between these steps.
 */
#include "tryon/garments/state_restore.h"

#include "core/clock.h"
#include "core/log.h"
#include "tryon/garments/garment_asset.h"

namespace Vorn::VTO {
namespace {

// Removes the element and closes the gap, so the same index must be taken from each parallel list:
// index 1 of {a, b, c} gives b and leaves {a, c}.
template <class T>
T TakeAt(std::vector<T>& values, std::size_t index) {
    T taken = std::move(values.at(index));
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(index));
    return taken;
}

}  // namespace

MIRRORLING_REGISTER(InitialStateRestore);
MIRRORLING_REGISTER(LastStateRestore);

void InitialStateRestore::Describe(Type<InitialStateRestore>& type) {
    type.Field("placement", &InitialStateRestore::placement);
    type.Field("clothPropertiesSelect", &InitialStateRestore::clothPropertiesSelect);
    type.Field("clothTransformSelect", &InitialStateRestore::clothTransformSelect);
    type.Field("clothGltfSelect", &InitialStateRestore::clothGltfSelect);
    type.Field("clothPropertiesCreatedEvent", &InitialStateRestore::clothPropertiesCreatedEvent);
    type.Field("clothGltfCreatedEvent", &InitialStateRestore::clothGltfCreatedEvent);
}

Routine<> InitialStateRestore::Begin() {
    const auto hasSelection = [](const Ref<PropertiesChannel>& channel) { return channel && channel->LastPrimary(); };
    // One selection on any of the channels is enough to leave every placement alone.
    if (std::ranges::any_of(clothPropertiesSelect, hasSelection)) co_return;
    co_await NextFrame();
    clothPropertiesCreatedEvent->OnEvent.Add(this, &InitialStateRestore::PropertiesCheck);
}

void InitialStateRestore::PropertiesCheck(GarmentRecord record) {
    // Listening ends here, at the first record after the last placement was served, and not in
    // Select.
    if (placement.empty()) return clothPropertiesCreatedEvent->OnEvent.RemoveAll(this);
    // A served placement has left the list, so later garments for it stop here unless it was
    // listed twice.
    if (!std::ranges::count(placement, record->placement)) return;
    _props = record;
    // Record and asset are matched by order alone: the next asset created is taken for this
    // record, so nothing may announce another asset in between.
    clothGltfCreatedEvent->OnEvent.Add(this, &InitialStateRestore::Select);
}

void InitialStateRestore::Select(Ref<GltfCustomAsset> asset) {
    clothGltfCreatedEvent->OnEvent.RemoveAll(this);
    const std::size_t index = std::ranges::find(placement, _props->placement) - placement.begin();
    // Checked before anything is taken out, so the four lists stay parallel when a channel is
    // missing. A list shorter than the index makes at() throw.
    if (!clothPropertiesSelect.at(index) || !clothTransformSelect.at(index) || !clothGltfSelect.at(index)) return;

    TakeAt(placement, index);
    const SelectChannels channels{TakeAt(clothPropertiesSelect, index), TakeAt(clothTransformSelect, index),
                                  TakeAt(clothGltfSelect, index)};
    Log::Message("{:.2f} VTO: InitialStateRestore: {}: Avatar is ready", Clock::Now(), asset->Name());
    channels.PutOn(_props, asset);
}

void LastStateRestore::Describe(Type<LastStateRestore>& type) {
    type.Field("placement", &LastStateRestore::placement);
    type.Field("clothPropertiesSelect", &LastStateRestore::clothPropertiesSelect);
    type.Field("clothTransformSelect", &LastStateRestore::clothTransformSelect);
    type.Field("clothGltfSelect", &LastStateRestore::clothGltfSelect);
    type.Field("clothTransformLoad", &LastStateRestore::clothTransformLoad);
    type.Field("clothPropertiesCreatedEvent", &LastStateRestore::clothPropertiesCreatedEvent);
    type.Field("clothGltfCreatedEvent", &LastStateRestore::clothGltfCreatedEvent);
}

Routine<> LastStateRestore::Begin() {
    if (!clothPropertiesSelect->LastPrimary()) co_return;
    co_await NextFrame();
    clothPropertiesCreatedEvent->OnEvent.Add(this, &LastStateRestore::PropertiesCheck);
}

bool LastStateRestore::IsSelected(const Properties& record) const {
    // Compared by id, so a newly created record matches the earlier selection even when it is a
    // different object.
    const GarmentRecord& selected = clothPropertiesSelect->LastPrimary();
    return selected && selected->id == record.id;
}

void LastStateRestore::PropertiesCheck(GarmentRecord record) {
    if (record->placement != placement || !IsSelected(*record)) return;
    _props = record;
    clothGltfCreatedEvent->OnEvent.Add(this, &LastStateRestore::Load);
}

void LastStateRestore::Load(Ref<GltfCustomAsset> asset) {
    // Only one garment is restored, so both listeners go before its load is requested.
    clothPropertiesCreatedEvent->OnEvent.RemoveAll(this);
    clothGltfCreatedEvent->OnEvent.RemoveAll(this);
    _asset = asset;
    // Listening starts before the request, so the answer can't be missed however soon it comes.
    clothTransformLoad->OnSecondaryEvent.Add(this, &LastStateRestore::Select);
    clothTransformLoad->InvokePrimary(&asset->GetTransform());
}

void LastStateRestore::Select(Ref<Transform> garment) {
    // The first answer on the channel ends the wait, even when it is for another garment.
    clothTransformLoad->OnSecondaryEvent.RemoveAll(this);
    // A choice made meanwhile, here or on another placement, is the newer one.
    if (garment != &_asset->GetTransform() || !IsSelected(*_props)) return;
    Log::Message("{:.2f} VTO: LastStateRestore: {}: Avatar is ready", Clock::Now(), garment->Name());
    SelectChannels{clothPropertiesSelect, clothTransformSelect, clothGltfSelect}.PutOn(_props, _asset);
}

}  // namespace Vorn::VTO
