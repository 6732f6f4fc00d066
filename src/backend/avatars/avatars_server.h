#pragma once

#include <memory>
#include <string>

#include "backend/avatars/user_avatar_api.h"
#include "core/object.h"

namespace Vorn::AvatarsSDK::Configurations {

/// Where accounts and their avatars are kept. A change takes effect with the next request and leaves the caches alone.
class AvatarsServer final : public DataAsset {
public:
    static void Describe(Type<AvatarsServer>& type);

    AvatarsServer();

    std::string Vendor() const;
    /// Without a trailing slash.
    std::string Url() const;
    std::string Append() const;
    std::string ToJson() const;
    IUserAvatarApi& UserAvatar() const { return *_userAvatar; }

    std::string vendor;      ///< An id or a name.
    std::string visibility;  ///< "all", "web" or "mobile".
    bool staging = false;

private:
    std::shared_ptr<IUserAvatarApi> _userAvatar;
};

}  // namespace Vorn::AvatarsSDK::Configurations
