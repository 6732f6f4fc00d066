#pragma once

#include "backend/scans/scans_api.h"
#include "core/object.h"

namespace Vorn::ScanSDK::Configurations {

/// Where scans go, and what the backend is told of their origin. A change takes effect with the next request.
class ScanServer final : public DataAsset {
public:
    static constexpr std::string_view Platform = "android";
    static constexpr std::string_view AppVersion = "pro";

    static void Describe(Type<ScanServer>& type);

    ScanServer();

    /// Without a trailing slash.
    std::string Url() const;
    std::string VendorAppend() const;
    std::string DeviceTypeAppend() const;
    static std::string ConfigNameAppend();
    static HeaderList LoginHeader();
    HeaderList AuthorizationHeader() const;
    /// Holds the token: not for the log.
    std::string ToJson() const;
    ScanInit DefaultScanInit() const;
    IScansApi& Scans() const { return *_scans; }

    std::string device_type;
    std::string vendor_id;
    std::string vendor_name;
    std::string storage = "GCS";  ///< Or "aws".
    bool staging = false;
    /// The bearer of the scan endpoints. While it is empty, the setting "scan.accessToken" is.
    std::string access_token;

private:
    std::shared_ptr<IScansApi> _scans;
};

}  // namespace Vorn::ScanSDK::Configurations
