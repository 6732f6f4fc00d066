#pragma once

#include "backend/avatars/avatars_server.h"
#include "framework/config/configurable_controller.h"

namespace Vorn::AvatarsSDK::Configurations {

class ServerConfigurator : public ConfigurableController<AvatarsServer> {};

/// Takes the vendor from a QR text, "TOKEN-VENDOR". A text without a vendor changes nothing.
class ServerQrConfigurator final : public ServerConfigurator {
public:
    static void Describe(Type<ServerQrConfigurator>& type);

    void ConfigFromQr(std::string_view qrText);
};

}  // namespace Vorn::AvatarsSDK::Configurations
