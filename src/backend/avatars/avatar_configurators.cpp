#include "backend/avatars/avatar_configurators.h"

#include "backend/avatars/avatars_server.h"
#include "core/log.h"

namespace Vorn::AvatarsSDK::Configurations {

MIRRORLING_REGISTER(AvatarConfigurator);
MIRRORLING_REGISTER(AvatarFromScanConfigurationReader);

void AvatarFromScanConfigurationReader::Describe(Type<AvatarFromScanConfigurationReader>& type) {
    using Self = AvatarFromScanConfigurationReader;
    type.Field("scanId", &Self::scanId).Field("server", &Self::server).Field("user", &Self::user);
}

Task<> AvatarFromScanConfigurationReader::ReadConfigFile(Ref<DataAsset> configuration) {
    co_await configuration.As<AvatarConfiguration>()->GetAvatarFromScan(server, user, scanId);
}

}  // namespace Vorn::AvatarsSDK::Configurations

namespace Mirrorling {

MIRRORLING_REGISTER(AvatarFromScanIdConfigurator);

void AvatarFromScanIdConfigurator::Describe(Type<AvatarFromScanIdConfigurator>& type) {
    using Self = AvatarFromScanIdConfigurator;
    type.Extends<AvatarConfigurator>().Field("server", &Self::server).Field("user", &Self::user);
    type.Method("SetAvatarScanID", &Self::SetAvatarScanID).Method("GetAvatar", &Self::GetAvatar);
}

void AvatarFromScanIdConfigurator::SetAvatarScanID(std::string scanId) {
    configuration->scan_id = std::move(scanId);
    GetAvatar();
}

Routine<> AvatarFromScanIdConfigurator::GetAvatar() {
    if (co_await configuration->GetAvatarFromScan(server, user)) {
        co_await ReadConfiguration();
    } else {
        Log::Error("Can't get avatar from scan_id");
    }
}

}  // namespace Mirrorling
