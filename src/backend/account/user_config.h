#pragma once

#include <string>

#include "backend/namespaces.h"
#include "framework/web/requests.h"

namespace Vorn::AvatarsSDK::Configurations {

/// Who a request is from. A header list is empty when the user has no such value.
class IUserConfig {
public:
    virtual ~IUserConfig() = default;

    /// The query that names the user; empty for one who is known by the token alone.
    virtual std::string UserAppend() const = 0;
    virtual HeaderList AuthorizationHeader() const = 0;
    virtual HeaderList UserHeader() const = 0;
    virtual HeaderList DeviceHeader() const = 0;
};

}  // namespace Vorn::AvatarsSDK::Configurations
