#pragma once

#include <string>

#include "backend/avatars/model_format.h"
#include "core/object.h"
#include "core/task.h"

namespace Vorn::AvatarsSDK::Configurations {

class AvatarsServer;
class UserConfiguration;

/// Names one avatar: whose it is, its ids, and the format in which it is shown.
class AvatarConfiguration final : public DataAsset {
public:
    static void Describe(Type<AvatarConfiguration>& type);

    const std::string& AvatarId() const { return id; }
    ModelFormat Format() const { return format; }
    const std::string& ScanId() const { return scan_id; }
    std::string ToJson() const;

    void SetUp(std::string userId, std::string scanId, std::string avatarId, ModelFormat modelFormat);
    void ChangeFormat(ModelFormat modelFormat) { format = modelFormat; }
    void ChangeFormat(int value) { format = static_cast<ModelFormat>(value); }
    /// An unknown name changes nothing.
    void ChangeFormat(std::string_view wireName);

    /// Completes this configuration with the avatar that came of a scan.
    Task<bool> GetAvatarFromScan(Ref<AvatarsServer> server, Ref<UserConfiguration> user);
    Task<bool> GetAvatarFromScan(Ref<AvatarsServer> server, Ref<UserConfiguration> user, std::string scanId);

    /// Answers whether the avatar is gone; only then is it forgotten. One that another user shared is always gone,
    /// since it only has to leave this device.
    Task<bool> Delete(Ref<AvatarsServer> server, Ref<UserConfiguration> user);

    /// The owner's `UserId`. Never in the JSON.
    std::string UserId;
    std::string id;
    ModelFormat format = ModelFormat::Glb;
    std::string scan_id;
};

}  // namespace Vorn::AvatarsSDK::Configurations
