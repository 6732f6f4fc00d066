/*
 * Registers the garment channels and holds the behaviour that a few of them add to plain events.
 * The created-asset channel fills a cache of importers that lives in the app state, and the record
 * select channels keep their two last values from naming the same garment. Putting a garment on
 * raises its three channels in a fixed order.
 */
#include "tryon/garment_events.h"

#include <map>

#include "core/app_run.h"
#include "tryon/garments/garment_asset.h"

namespace Vorn::VTO {
namespace {

struct ImporterCache {
    std::map<std::string, Ref<ClothGltfImport>> byUrl;
};

}  // namespace

MIRRORLING_REGISTER(ClothPropertiesCreatedEvent);
MIRRORLING_REGISTER(ClothTransformCreatedEvent);
MIRRORLING_REGISTER(ClothGltfCreatedEvent);
MIRRORLING_REGISTER(FactoryFinishedEvent);
MIRRORLING_REGISTER(ClothTransformApplyEvent);
MIRRORLING_REGISTER(ClothTransformLoadEvent);
MIRRORLING_REGISTER(ClothGltfLoadEvent);
MIRRORLING_REGISTER(TypeMenuChangedEvent);
MIRRORLING_REGISTER(AllPropertiesSelectEvent);
MIRRORLING_REGISTER(AllTransformSelectEvent);
MIRRORLING_REGISTER(AllGltfSelectEvent);
MIRRORLING_REGISTER(TorsoPropertiesSelectEvent);
MIRRORLING_REGISTER(TorsoTransformSelectEvent);
MIRRORLING_REGISTER(TorsoGltfSelectEvent);
MIRRORLING_REGISTER(LegsPropertiesSelectEvent);
MIRRORLING_REGISTER(LegsTransformSelectEvent);
MIRRORLING_REGISTER(LegsGltfSelectEvent);
MIRRORLING_REGISTER(HeadPropertiesSelectEvent);
MIRRORLING_REGISTER(HeadTransformSelectEvent);
MIRRORLING_REGISTER(HeadGltfSelectEvent);
MIRRORLING_REGISTER(FeetPropertiesSelectEvent);
MIRRORLING_REGISTER(FeetTransformSelectEvent);
MIRRORLING_REGISTER(FeetGltfSelectEvent);
MIRRORLING_REGISTER(AllTransformLoadEvent);
MIRRORLING_REGISTER(TorsoTransformLoadEvent);
MIRRORLING_REGISTER(LegsTransformLoadEvent);
MIRRORLING_REGISTER(HeadTransformLoadEvent);

ClothGltfCreatedEvent::ClothGltfCreatedEvent() {
    // The handler is added in the constructor, so an asset announced on this channel is cached
    // without any other setup.
    OnEvent.Add(nullptr, [](const Ref<GltfCustomAsset>& asset) {
        ClothGltfImport* importer = asset ? asset->Importer() : nullptr;
        // Keeps the first importer for a URL; a later one with the same URL is ignored. Assets
        // that are null or have no importer are passed over.
        if (importer) AppState<ImporterCache>().byUrl.try_emplace(importer->Url(), importer);
    });
}

Ref<ClothGltfImport> ClothGltfCreatedEvent::GetFromCache(const std::string& url) {
    const auto& cache = AppState<ImporterCache>().byUrl;
    const auto found = cache.find(url);
    return found == cache.end() ? nullptr : found->second;
}

PropertiesSelectEvent::PropertiesSelectEvent() {
    OnPrimaryEvent.Add(nullptr, [this](const GarmentRecord& record) {
        // Putting on the record that was last taken off clears it from the secondary side.
        if (record == LastSecondary()) OnSecondaryEvent.ForgetLast();
    });
    OnSecondaryEvent.Add(nullptr, [this](const GarmentRecord& record) {
        // Only the worn record clears the primary side. If A is worn and B is taken off, A remains
        // the last primary.
        if (record == LastPrimary()) OnPrimaryEvent.ForgetLast();
    });
}

// The asset must not be null, since its transform is read here.
void SelectChannels::PutOn(const GarmentRecord& record, const Ref<GltfCustomAsset>& asset) const {
    properties->InvokePrimary(record);
    transform->InvokePrimary(&asset->GetTransform());
    gltf->InvokePrimary(asset);
}

}  // namespace Vorn::VTO
