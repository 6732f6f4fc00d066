#pragma once

#include "backend/avatars/user_avatar_api.h"
#include "backend/endpoint.h"

namespace Vorn::AvatarsSDK {

/// The client of "/v2/user_avatars/". Calls may overlap, so no table entry is held across a request. A reply is filed
/// under the user who asked, even when somebody else has signed in meanwhile.
class UserAvatarApiV2 final : public IUserAvatarApi, public std::enable_shared_from_this<UserAvatarApiV2> {
public:
    explicit UserAvatarApiV2(AvatarsServer* server);

    OrderedMap<std::string, VornUser>& Users() override { return _users; }
    OrderedMap<std::string, std::string>& Previews() override { return _previews; }

    Task<std::optional<std::vector<std::string>>> GetAvatarsIds(Ref<UserConfiguration> configuration) override;
    Task<std::optional<std::vector<ModelUrlsPtr>>> GetAvatarsUrls(Ref<UserConfiguration> configuration,
                                                                  ModelFormat format) override;
    Task<ModelUrlsPtr> GetAvatarUrls(Ref<UserConfiguration> configuration, ModelFormat format,
                                     std::string avatarId) override;
    Task<ModelLookup> LookUpAvatarUrls(Ref<UserConfiguration> configuration, ModelFormat format,
                                       std::string avatarId) override;
    Task<ModelUrlsPtr> GetOtherUserAvatarUrls(Ref<UserConfiguration> configuration, std::string token,
                                              ModelFormat format, std::string avatarId) override;
    Task<ModelLookup> LookUpOtherUserAvatarUrls(Ref<UserConfiguration> configuration, std::string token,
                                                ModelFormat format, std::string avatarId) override;
    Task<std::shared_ptr<ScanMetaData>> GetAvatarScanData(Ref<UserConfiguration> configuration,
                                                          std::string avatarId) override;
    Task<ScanRead> ReadAvatarScan(Ref<UserConfiguration> configuration, std::string avatarId) override;

    /// The URL of the body's parameters, which only the try-on formats have; else empty. Never cached.
    Task<std::string> GetParametricData(Ref<UserConfiguration> configuration, ModelFormat format, std::string avatarId);
    Task<std::string> GetParametricDataWithToken(std::string token, ModelFormat format, std::string avatarId);

private:
    /// How an avatar is reached: by its owner, or through the twin endpoints that take a shared token.
    struct Access {
        static Access Own(const UserConfiguration& user);
        static Access Shared(std::string_view token);

        HeaderList header;
        bool shared = false;
        /// When set, it is set to true by a request that goes unanswered (see `Ask`) or whose reply can't be read.
        std::shared_ptr<bool> unanswered;

        void MarkUnanswered() const {
            if (unanswered) *unanswered = true;
        }
    };

    Endpoint AvatarEndpoint(std::string_view action, const Access& access, std::string_view avatarId) const;
    /// Posts an empty form with the access's header. Nothing for a failed request, which is marked on the access
    /// unless the backend answered it with a refusal of its own (`IsRefusal`).
    static Task<Reply> Ask(Endpoint endpoint, Access access);
    std::vector<std::string> CachedIds(const std::string& userId) const;
    std::vector<ModelUrlsPtr> CachedUrls(const std::string& userId, ModelFormat format);
    ModelUrlsPtr CachedUrls(const std::string& userId, ModelFormat format, const std::string& avatarId);

    Task<bool> CheckAvatarsIds(Ref<UserConfiguration> configuration);
    Task<> GetAvatarList(Ref<UserConfiguration> configuration);
    /// Gives the avatar, which is fetched unless it is cached.
    Task<std::shared_ptr<VornAvatar>> CheckUserAvatar(Ref<UserConfiguration> configuration, Access access,
                                                      std::string avatarId);
    Task<> CheckAvatarsLoaders(std::string userId, Access access, ModelFormat format);
    /// Gives the avatar's files in that format, which are resolved unless they are cached.
    Task<ModelUrlsPtr> AddAvatarLoader(std::string userId, Access access, ModelFormat format, std::string avatarId);

    /// Nothing for a failed request. A reply that can't be read, or has no URL, counts as one that went unanswered.
    Task<std::optional<std::string>> GetModelLink(Access access, std::string wireFormat, std::string avatarId);
    Task<std::string> GetPreviewLink(Access access, std::string avatarId);
    Task<> GetPreviewLinks(Access access, std::vector<std::string> avatarIds);
    Task<std::string> GetParametricLink(Access access, ModelFormat format, std::string avatarId);

    OrderedMap<std::string, VornUser> _users;
    OrderedMap<std::string, std::string> _previews;
    WeakRef<AvatarsServer> _server;
};

}  // namespace Vorn::AvatarsSDK
