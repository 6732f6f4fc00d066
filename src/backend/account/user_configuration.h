#pragma once

#include <optional>
#include <string>

#include "backend/account/user_config.h"
#include "core/object.h"
#include "core/task.h"

namespace Vorn::AvatarsSDK::Configurations {

class AvatarsServer;

/// The signed-in account. A successful reply replaces the fields whose keys it carries. A failed request answers false
/// and changes nothing; so does a reply that can't be read (a gateway's page, an empty body, `null`), which is one more
/// way for a request to fail.
class UserConfiguration final : public DataAsset, public IUserConfig {
public:
    static void Describe(Type<UserConfiguration>& type);

    /// The key of every per-user cache.
    const std::string& UserId() const { return id.empty() ? user_id : id; }
    std::string UserAppend() const override;
    HeaderList AuthorizationHeader() const override;
    HeaderList UserHeader() const override;
    HeaderList DeviceHeader() const override;
    static HeaderList LoginHeader();
    /// Holds the tokens: not for the log.
    std::string ToJson() const;
    /// Whether the app acts for a backend account now. It has tokens only while it does.
    bool HasAccount() const { return !access_token.empty(); }
    /// Takes every field of the other account but the device's id.
    void TakeAccountOf(const UserConfiguration& other);
    /// Acts for nobody: every field but the device's id is emptied.
    void Clear();

    Task<bool> Login(Ref<AvatarsServer> server, std::string login, std::string password);
    /// `vendor` names whoever issued the token.
    Task<bool> SocialLogin(Ref<AvatarsServer> server, std::string token, std::string vendor);
    /// How a login ended: the account was taken, the backend refused the token, or it gave no answer that counts (no
    /// connection, a failure of its own).
    enum class LoginOutcome { Taken, Refused, Unanswered };
    /// `SocialLogin`, for a caller that must know a refusal from a failure on the way.
    Task<LoginOutcome> TrySocialLogin(Ref<AvatarsServer> server, std::string token, std::string vendor);
    Task<bool> Refresh(Ref<AvatarsServer> server);
    Task<> WhoAmI(Ref<AvatarsServer> server);
    /// `refused` (if given) tells a refusal that the backend would give again, of an account that it has.
    Task<bool> DeleteMySelf(Ref<AvatarsServer> server, bool* refused = nullptr);
    /// Whether the backend says that it has no such account (any more); nothing when it can't be reached, or refuses
    /// the tokens as stale, which `stale` (if given) tells. For a deletion whose reply was lost.
    Task<std::optional<bool>> IsGone(Ref<AvatarsServer> server, bool* stale = nullptr);

    /// Has the backend merge the other account into this one.
    Task<bool> MoveJwt(Ref<AvatarsServer> server, Ref<UserConfiguration> srcUser);
    /// The same, with both accounts named by ID tokens of the identity service. `refused` tells a refusal by the
    /// backend, which asking again won't change, from a failure on the way.
    Task<bool> MoveIdentity(Ref<AvatarsServer> server, std::string srcToken, std::string myToken,
                            bool* refused = nullptr);

    /// From here on the account is known by this token alone, which also stands in `user_id`.
    void ConnectWithQr(std::string uuid);

    std::string device_id;
    std::string user_id;
    std::string id;
    std::string access_token;
    std::string refresh_token;
    std::string email;
    std::string full_name;

private:
    void OnDestroy() override;

    /// A reply that can't be read changes nothing and counts as a failed request, as does a login's without a token.
    Task<bool> OverwriteWith(Task<std::optional<std::string>> request, bool isLogin);
    bool Overwrite(const std::optional<std::string>& reply, bool isLogin);
    Task<bool> Merge(Ref<AvatarsServer> server, std::string path, std::string srcToken, std::string dstToken,
                     bool* refused = nullptr);
};

}  // namespace Vorn::AvatarsSDK::Configurations
