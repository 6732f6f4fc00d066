#include "backend/avatars/avatars_server.h"

#include "backend/avatars/user_avatar_api_v2.h"
#include "backend/endpoint.h"
#include "core/json.h"

namespace Vorn::AvatarsSDK::Configurations {

MIRRORLING_REGISTER(AvatarsServer);

void AvatarsServer::Describe(Type<AvatarsServer>& type) {
    type.Field("vendor", &AvatarsServer::vendor).Field("visibility", &AvatarsServer::visibility);
    type.Field("staging", &AvatarsServer::staging);
}

AvatarsServer::AvatarsServer() : _userAvatar(std::make_shared<UserAvatarApiV2>(this)) {}

std::string AvatarsServer::Vendor() const {
    return vendor.empty() ? std::string(kOwnVendor) : vendor;
}

std::string AvatarsServer::Url() const {
    return BackendUrl(staging);
}

std::string AvatarsServer::Append() const {
    return VendorQuery(Vendor(), visibility);
}

std::string AvatarsServer::ToJson() const {
    return Json::WriteObject(*this);
}

}  // namespace Vorn::AvatarsSDK::Configurations
