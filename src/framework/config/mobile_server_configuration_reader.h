#pragma once

#include <vector>

#include "framework/config/configuration_reader.h"
#include "framework/events/channels.h"

namespace DataAssets {

/// Points a server's settings at production.
class MobileServerConfigurationReader final : public ConfigurationReader {
public:
    Task<> ReadConfigFile(Ref<DataAsset> configuration) override;
};

/// Points a server's settings at production and at the current vendor, and does so again for every asset it has read
/// whenever the vendor changes.
class VendorMobileServerConfigurationReader final : public ConfigurationReader {
public:
    static void Describe(Type<VendorMobileServerConfigurationReader>& type);

    Task<> ReadConfigFile(Ref<DataAsset> configuration) override;

private:
    Routine<> OnVendorChanged();

    Ref<StringObjectEvent> vendorChangedEvent;
    std::vector<Ref<DataAsset>> _configurable;
};

}  // namespace DataAssets
