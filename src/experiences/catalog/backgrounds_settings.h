#pragma once

#include <string>

#include "engine/render/texture.h"
#include "framework/events/root_data_asset.h"

namespace Vorn::Experiences {

/// One experience. The asset's name is its id in the vendors' settings.
class BackgroundsSettings final : public NestedDataAsset {
public:
    static void Describe(Type<BackgroundsSettings>& type);

    std::string engTitle;
    std::string rusTitle;
    Ref<Texture> icon;
    std::string sceneInProject;
    /// The top and the bottom count only together, and only without a one-piece garment.
    std::string topGarmentModel;
    std::string bottomGarmentModel;
    std::string allGarmentModel;
};

/// Experiences in the order in which they are shown.
class BackgroundSettingsRegistry final : public RootDataAsset {
public:
    std::vector<Ref<BackgroundsSettings>> Entries() const { return NestedOf<BackgroundsSettings>(); }
    void SetEntries(const std::vector<Ref<BackgroundsSettings>>& entries) {
        SetNested({entries.begin(), entries.end()});
    }
};

}  // namespace Vorn::Experiences
