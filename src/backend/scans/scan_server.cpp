/*
 * Turns the configured origin of scans into what requests need: the base URL, query pieces,
 * headers and the first fill of a `ScanInit`. `ScansApi` holds a weak reference back to this
 * object and asks it anew for each request, so nothing computed here is stored.
 */
#include "backend/scans/scan_server.h"

#include <fmt/core.h>

#include "backend/account/user_configuration.h"
#include "backend/endpoint.h"
#include "core/settings.h"
#include "framework/config/configurable_controller.h"

namespace Vorn::ScanSDK::Configurations {

class ScanServerConfigurator final : public ConfigurableController<ScanServer> {};

MIRRORLING_REGISTER(ScanServer);
MIRRORLING_REGISTER(ScanServerConfigurator);

void ScanServer::Describe(Type<ScanServer>& type) {
    using Self = ScanServer;
    type.Field("device_type", &Self::device_type).Field("vendor_id", &Self::vendor_id);
    type.Field("vendor_name", &Self::vendor_name).Field("storage", &Self::storage);
    type.Field("staging", &Self::staging).Field("access_token", &Self::access_token);
}

ScanServer::ScanServer() : _scans(std::make_shared<ScansApi>(this)) {}

std::string ScanServer::Url() const {
    return BackendUrl(staging);
}

// No vendor gives an empty text rather than a pair with an empty value.
std::string ScanServer::VendorAppend() const {
    return vendor_id.empty() ? "" : QueryPair("vendor_id", vendor_id);
}

std::string ScanServer::DeviceTypeAppend() const {
    return device_type.empty() ? "" : QueryPair("device_type", device_type);
}

// The version comes before the platform: "source=app-pro-android-basic" with the present
// constants.
std::string ScanServer::ConfigNameAppend() {
    return fmt::format("source=app-{}-{}-basic", AppVersion, Platform);
}

HeaderList ScanServer::LoginHeader() {
    return UserConfiguration::LoginHeader();
}

// The setting is looked up at each call, and only while the asset's own token is empty.
HeaderList ScanServer::AuthorizationHeader() const {
    return BearerHeader(access_token.empty() ? Settings::Current().Text("scan.accessToken") : access_token);
}

std::string ScanServer::ToJson() const {
    return Json::WriteObject(*this);
}

// Leaves `config_name` and `callback_url` empty for the caller to fill.
ScanInit ScanServer::DefaultScanInit() const {
    ScanInit init;
    init.storage = storage;
    init.metadata.vendor_name = vendor_name;
    return init;
}

}  // namespace Vorn::ScanSDK::Configurations
