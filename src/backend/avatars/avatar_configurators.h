#pragma once

#include "backend/avatars/avatar_configuration.h"
#include "framework/config/configurable_controller.h"

namespace Vorn::AvatarsSDK::Configurations {

class AvatarConfigurator : public ConfigurableController<AvatarConfiguration> {};

/// Fills an `AvatarConfiguration` from a fixed scan id. After a failure the asset stays as it was.
class AvatarFromScanConfigurationReader final : public ConfigurationReader {
public:
    static void Describe(Type<AvatarFromScanConfigurationReader>& type);

    Task<> ReadConfigFile(Ref<DataAsset> configuration) override;

private:
    std::string scanId;
    Ref<AvatarsServer> server;
    Ref<UserConfiguration> user;
};

}  // namespace Vorn::AvatarsSDK::Configurations

namespace Mirrorling {

/// Completes its configuration from a scan id that is given at run time, and announces it if that worked.
class AvatarFromScanIdConfigurator final : public AvatarConfigurator {
public:
    static void Describe(Type<AvatarFromScanIdConfigurator>& type);

    void SetAvatarScanID(std::string scanId);
    Routine<> GetAvatar();

private:
    Ref<AvatarsServer> server;
    Ref<UserConfiguration> user;
};

}  // namespace Mirrorling
