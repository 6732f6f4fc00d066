#include "framework/config/mobile_server_configuration_reader.h"

#include <algorithm>

#include "core/json.h"
#include "framework/editions/customization_pre_build_settings.h"
#include "framework/tasks/tes_tasks.h"

namespace DataAssets {
namespace {

constexpr std::string_view kProductionServers = R"({"staging": false})";

/// These partner editions have no vendor of their own on the backend.
std::string BackendVendor(const std::string& vendor) {
    return vendor == "quillo" || vendor == "ostrel" ? CustomizationPreBuildSettings::DefaultVendor() : vendor;
}

}  // namespace

MIRRORLING_REGISTER(MobileServerConfigurationReader);
MIRRORLING_REGISTER(VendorMobileServerConfigurationReader);

Task<> MobileServerConfigurationReader::ReadConfigFile(Ref<DataAsset> configuration) {
    Json::Overwrite(*configuration, kProductionServers);
    co_await NextFrame();
}

void VendorMobileServerConfigurationReader::Describe(Type<VendorMobileServerConfigurationReader>& type) {
    type.Field("vendorChangedEvent", &VendorMobileServerConfigurationReader::vendorChangedEvent);
}

Task<> VendorMobileServerConfigurationReader::ReadConfigFile(Ref<DataAsset> configuration) {
    if (_configurable.empty()) {
        vendorChangedEvent->OnEvent.Add(this, &VendorMobileServerConfigurationReader::OnVendorChanged);
    }
    if (std::ranges::count(_configurable, configuration) == 0) _configurable.push_back(configuration);

    Json::Overwrite(*configuration, kProductionServers);
    if (const std::optional<std::string>& vendor = vendorChangedEvent->Last()) {
        Json::Overwrite(*configuration, Json::Write(Value::Map({{"vendor", BackendVendor(*vendor)}})));
    }
    co_await NextFrame();
}

Routine<> VendorMobileServerConfigurationReader::OnVendorChanged() {
    co_await TesTasks::WaitFrames(2);  // lets every other handler of the change run first
    for (const Ref<DataAsset>& configuration : std::vector(_configurable)) {
        if (configuration) co_await ReadConfigFile(configuration);
    }
}

}  // namespace DataAssets
