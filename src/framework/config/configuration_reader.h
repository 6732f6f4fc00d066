#pragma once

#include "core/object.h"
#include "core/task.h"
#include "framework/namespaces.h"

namespace Tessaro::Patterns::DataAssets {

/// Overwrites a configuration asset in place from JSON whose keys are the asset's field names (`Json::Overwrite`).
class ConfigurationReader : public DataAsset {
public:
    /// Completes when the asset has been overwritten or there was nothing to read. Fails for malformed text, which
    /// changes nothing.
    virtual Task<> ReadConfigFile(Ref<DataAsset> configuration) = 0;
};

/// Reads the file of the streaming folder that is named exactly like the asset, if there is one.
class StreamConfigurationReader final : public ConfigurationReader {
public:
    Task<> ReadConfigFile(Ref<DataAsset> configuration) override;
};

}  // namespace Tessaro::Patterns::DataAssets
