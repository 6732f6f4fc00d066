#pragma once

#include <vector>

#include "engine/scene/scene_component.h"
#include "framework/config/configuration_reader.h"

namespace Tessaro::Patterns::DataAssets {

/// Starts a read of every listed asset, and neither waits for them nor announces them.
class ListConfigurator final : public SceneComponent {
public:
    static void Describe(Type<ListConfigurator>& type);

private:
    void OnStart() override;

    Ref<ConfigurationReader> reader;
    std::vector<Ref<DataAsset>> list;
};

}  // namespace Tessaro::Patterns::DataAssets
