/*
 * Gives the assets in a root's list a reference back to that root, both when the list is set from
 * code and when the root is enabled.
 */
#include "framework/events/root_data_asset.h"

namespace Tessaro::Patterns::DataAssets {

MIRRORLING_REGISTER(RootDataAsset);

void NestedDataAsset::Initialise(RootDataAsset* root) {
    _root = root;
}

void RootDataAsset::Describe(Type<RootDataAsset>& type) {
    type.Field("nested", &RootDataAsset::nested);
}

void RootDataAsset::SetNested(std::vector<Ref<NestedDataAsset>> assets) {
    nested = std::move(assets);
    AdoptNested();
}

void RootDataAsset::OnEnable() {
    AdoptNested();
}

void RootDataAsset::AdoptNested() {
    for (const Ref<NestedDataAsset>& asset : nested) {
        // Empty entries are skipped, and an asset that still has a root keeps it, so a second root
        // can list it without taking it over.
        if (asset && !asset->Root()) asset->Initialise(this);
    }
}

}  // namespace Tessaro::Patterns::DataAssets
