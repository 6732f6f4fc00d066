#pragma once

#include "backend/account/user_configuration.h"
#include "backend/avatars/vorn_avatar.h"
#include "core/task.h"

namespace Vorn::AvatarsSDK {

/// A user's avatars and their models. What it learns is kept in memory and not asked for again. A failed request gives
/// nothing or null, and so does a reply that can't be read.
class IUserAvatarApi {
public:
    /// What `LookUpAvatarUrls` found.
    struct ModelLookup {
        ModelUrlsPtr urls;
        /// A request on the way went unanswered, failed at the backend, or had a reply that can't be read: without
        /// `urls`, the model may still be there.
        bool unanswered = false;
    };

    /// A scan record, or, when there is none, whether the backend has said that the user has no such avatar.
    struct ScanRead {
        std::shared_ptr<ScanMetaData> scan;
        bool gone = false;
    };

    virtual ~IUserAvatarApi() = default;

    /// By `UserId`. Erasing a user has that user's list fetched again.
    virtual OrderedMap<std::string, VornUser>& Users() = 0;
    /// By avatar id, for all users. An empty URL means that the avatar has no preview.
    virtual OrderedMap<std::string, std::string>& Previews() = 0;

    virtual Task<std::optional<std::vector<std::string>>> GetAvatarsIds(Ref<UserConfiguration> configuration) = 0;
    virtual Task<std::optional<std::vector<ModelUrlsPtr>>> GetAvatarsUrls(Ref<UserConfiguration> configuration,
                                                                          ModelFormat format) = 0;
    /// Null for an avatar that isn't ready. An undressed format that can't be had falls back on the dressed one.
    virtual Task<ModelUrlsPtr> GetAvatarUrls(Ref<UserConfiguration> configuration, ModelFormat format,
                                             std::string avatarId) = 0;
    /// The same, and whether the backend could be asked: only then does null mean that there is no such model.
    virtual Task<ModelLookup> LookUpAvatarUrls(Ref<UserConfiguration> configuration, ModelFormat format,
                                               std::string avatarId) = 0;
    /// Opens another user's avatar with its shared token, and keeps it among this user's.
    virtual Task<ModelUrlsPtr> GetOtherUserAvatarUrls(Ref<UserConfiguration> configuration, std::string token,
                                                      ModelFormat format, std::string avatarId) = 0;
    /// The same, and whether the backend could be asked, as `LookUpAvatarUrls` tells it.
    virtual Task<ModelLookup> LookUpOtherUserAvatarUrls(Ref<UserConfiguration> configuration, std::string token,
                                                        ModelFormat format, std::string avatarId) = 0;
    /// Always asks the backend.
    virtual Task<std::shared_ptr<ScanMetaData>> GetAvatarScanData(Ref<UserConfiguration> configuration,
                                                                  std::string avatarId) = 0;
    /// The same, for a caller that must know a deleted avatar from a failed request.
    virtual Task<ScanRead> ReadAvatarScan(Ref<UserConfiguration> configuration, std::string avatarId) = 0;

    /// The cached avatar, or null.
    std::shared_ptr<VornAvatar> FindAvatar(const std::string& userId, const std::string& avatarId) {
        const VornUser* user = Users().Find(userId);
        const auto* avatar = user ? user->Avatars.Find(avatarId) : nullptr;
        return avatar ? *avatar : nullptr;
    }
};

}  // namespace Vorn::AvatarsSDK
