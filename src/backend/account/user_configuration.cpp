#include "backend/account/user_configuration.h"

#include "backend/avatars/avatars_server.h"
#include "backend/endpoint.h"
#include "core/log.h"
#include "core/text.h"
#include "framework/web/tes_json.h"

namespace Vorn::AvatarsSDK::Configurations {
namespace {

constexpr std::string_view kMePath = "/v1/users/me";
constexpr int kNotFound = 404;
constexpr int kUnauthorized = 401;

/// The backend's own refusal, which says why.
struct RefusalJson {
    static void Describe(Type<RefusalJson>& type) { type.Field("detail", &RefusalJson::detail); }

    std::string detail;
};

bool SaysWhy(const WebRequest& request) {
    const auto refusal = TesJson::TryRead<RefusalJson>(request.Text());
    return refusal && !refusal->detail.empty();
}

/// A refusal that the backend itself gave, and would give again; a gateway's page of its own tells nothing.
bool IsBackendsRefusal(const WebRequest& request) {
    return IsRefusal(request) && SaysWhy(request);
}

struct SocialLoginJson {
    static void Describe(Type<SocialLoginJson>& type) {
        type.Field("token", &SocialLoginJson::token).Field("vendor", &SocialLoginJson::vendor);
    }

    std::string token, vendor;
};

struct RefreshTokenJson {
    static void Describe(Type<RefreshTokenJson>& type) {
        type.Field("refresh_token", &RefreshTokenJson::refresh_token);
    }

    std::string refresh_token;
};

/// The fields of the account that a reply may carry, read before any of them is taken.
struct AccountJson {
    static void Describe(Type<AccountJson>& type) {
        type.Field("device_id", &AccountJson::device_id).Field("user_id", &AccountJson::user_id);
        type.Field("id", &AccountJson::id).Field("access_token", &AccountJson::access_token);
        type.Field("refresh_token", &AccountJson::refresh_token).Field("email", &AccountJson::email);
        type.Field("full_name", &AccountJson::full_name);
    }

    std::string device_id, user_id, id, access_token, refresh_token, email, full_name;
};

/// A reply that carries nothing but an acknowledgement: any JSON object will do, and nothing else.
struct AcknowledgementJson {
    static void Describe(Type<AcknowledgementJson>&) {}
};

/// Whether a successful request also came with a reply that the backend can have sent: a gateway's page, an empty body
/// or `null` tells that it failed on the way.
bool IsAcknowledged(const WebRequest& request) {
    return Requests::Success(request) && TesJson::TryRead<AcknowledgementJson>(request.Text()).has_value();
}

HeaderList HeaderIfSet(const char* name, const std::string& value) {
    return value.empty() ? HeaderList() : HeaderList{name, value};
}

/// A refusal may quote the request that it refuses.
std::string WithoutToken(std::string_view text, std::string_view token) {
    return token.empty() ? std::string(text) : ReplaceAll(text, token, "[token]");
}

}  // namespace

MIRRORLING_REGISTER(UserConfiguration);

void UserConfiguration::Describe(Type<UserConfiguration>& type) {
    using Self = UserConfiguration;
    type.Field("device_id", &Self::device_id).Field("user_id", &Self::user_id).Field("id", &Self::id);
    type.Field("access_token", &Self::access_token).Field("refresh_token", &Self::refresh_token);
    type.Field("email", &Self::email).Field("full_name", &Self::full_name);
}

std::string UserConfiguration::UserAppend() const {
    return user_id == access_token ? "" : QueryPair("user_id", user_id);
}

HeaderList UserConfiguration::AuthorizationHeader() const {
    return BearerHeader(access_token);
}

HeaderList UserConfiguration::UserHeader() const {
    return HeaderIfSet("user-id", UserId());
}

HeaderList UserConfiguration::DeviceHeader() const {
    return HeaderIfSet("device-id", device_id);
}

HeaderList UserConfiguration::LoginHeader() {
    return {"Content-Type", "application/x-www-form-urlencoded"};
}

std::string UserConfiguration::ToJson() const {
    return Json::WriteObject(*this);
}

void UserConfiguration::TakeAccountOf(const UserConfiguration& other) {
    std::tie(user_id, id, access_token, refresh_token, email, full_name) =
        std::tie(other.user_id, other.id, other.access_token, other.refresh_token, other.email, other.full_name);
}

void UserConfiguration::Clear() {
    for (std::string* field : {&user_id, &id, &access_token, &refresh_token, &email, &full_name}) field->clear();
}

Task<bool> UserConfiguration::Login(Ref<AvatarsServer> server, std::string login, std::string password) {
    const Endpoint endpoint(server->Url(), "/v1/users/login/jwt");
    return OverwriteWith(endpoint.PostForm({{"username", login}, {"password", password}}), true);
}

Task<bool> UserConfiguration::SocialLogin(Ref<AvatarsServer> server, std::string token, std::string vendor) {
    co_return co_await TrySocialLogin(std::move(server), std::move(token), std::move(vendor)) == LoginOutcome::Taken;
}

Task<UserConfiguration::LoginOutcome> UserConfiguration::TrySocialLogin(Ref<AvatarsServer> server, std::string token,
                                                                        std::string vendor) {
    const std::string body = Json::WriteRecord(SocialLoginJson{token, vendor});
    const WebRequest request = co_await Endpoint(server->Url(), "/v1/users/social_login/jwt").SendJson(body, {});
    if (!Requests::Success(request)) {
        co_return IsBackendsRefusal(request) ? LoginOutcome::Refused : LoginOutcome::Unanswered;
    }
    co_return Overwrite(request.Text(), true) ? LoginOutcome::Taken : LoginOutcome::Unanswered;
}

Task<bool> UserConfiguration::Refresh(Ref<AvatarsServer> server) {
    if (refresh_token.empty()) co_return false;
    const std::string body = Json::WriteRecord(RefreshTokenJson{refresh_token});
    const Endpoint endpoint(server->Url(), "/v1/users/refresh/jwt");
    co_return co_await OverwriteWith(endpoint.PostJson(body, AuthorizationHeader()), true);
}

Task<> UserConfiguration::WhoAmI(Ref<AvatarsServer> server) {
    co_await OverwriteWith(Endpoint(server->Url(), kMePath).Get(AuthorizationHeader()), false);
}

Task<bool> UserConfiguration::DeleteMySelf(Ref<AvatarsServer> server, bool* refused) {
    const WebRequest request = co_await Endpoint(server->Url(), kMePath).SendDelete(AuthorizationHeader());
    if (refused) {
        *refused = IsBackendsRefusal(request) && request.status != kNotFound && request.status != kUnauthorized;
    }
    co_return IsAcknowledged(request);
}

Task<std::optional<bool>> UserConfiguration::IsGone(Ref<AvatarsServer> server, bool* stale) {
    const WebRequest request = co_await Endpoint(server->Url(), kMePath).SendGet(AuthorizationHeader());
    if (stale) *stale = request.result == HttpResult::ProtocolError && request.status == kUnauthorized;
    // Only the account's own record tells that it is still there.
    if (Requests::Success(request)) {
        const auto record = TesJson::TryRead<AccountJson>(request.Text());
        if (record && !(record->id.empty() && record->user_id.empty())) co_return false;
        co_return std::nullopt;
    }
    // Only the backend's own "no such account", which says why, tells that it is gone (a gateway's page of its own
    // doesn't); a 401 tells of stale tokens.
    if (request.result == HttpResult::ProtocolError && request.status == kNotFound && SaysWhy(request)) co_return true;
    co_return std::nullopt;
}

Task<bool> UserConfiguration::MoveJwt(Ref<AvatarsServer> server, Ref<UserConfiguration> srcUser) {
    const std::string before = access_token;
    if (co_await Merge(server, "/v1/users/move-jwt", srcUser->access_token, access_token)) co_return true;
    // Stale tokens are renewed at the 401 and the request asked once more, but its body still names the stale one:
    // once they are renewed, the body is written afresh.
    if (access_token.empty() || access_token == before) co_return false;
    co_return co_await Merge(server, "/v1/users/move-jwt", srcUser->access_token, access_token);
}

Task<bool> UserConfiguration::MoveIdentity(Ref<AvatarsServer> server, std::string srcToken, std::string myToken,
                                           bool* refused) {
    return Merge(server, "/v1/users/move-firebase", std::move(srcToken), std::move(myToken), refused);
}

void UserConfiguration::ConnectWithQr(std::string uuid) {
    user_id = access_token = std::move(uuid);
    refresh_token.clear();
}

void UserConfiguration::OnDestroy() {
    access_token.clear();
    refresh_token.clear();
}

Task<bool> UserConfiguration::OverwriteWith(Task<Reply> request, bool isLogin) {
    co_return Overwrite(co_await request, isLogin);
}

bool UserConfiguration::Overwrite(const Reply& reply, bool isLogin) {
    if (!reply || IsDestroyed()) return false;
    const auto record = TesJson::TryRead<AccountJson>(*reply);
    if (!record) return false;
    // A login that hands out no token signs nobody in.
    if (isLogin && record->access_token.empty()) return false;
    Json::Overwrite(*this, TesJson::FormatJsonText<UserConfiguration>(*reply));
    return true;
}

Task<bool> UserConfiguration::Merge(Ref<AvatarsServer> server, std::string path, std::string srcToken,
                                    std::string dstToken, bool* refused) {
    const std::string body = Json::Write(Value::Map({{"src_token", srcToken}, {"dst_token", dstToken}}));
    const WebRequest request = co_await Endpoint(server->Url(), path).SendJson(body, AuthorizationHeader());
    if (refused) *refused = IsBackendsRefusal(request);
    if (IsAcknowledged(request)) co_return true;

    // A success that can't be read failed on the way, as a lost reply does.
    std::string refusal = request.body.empty() ? request.error : request.Text();
    for (const std::string& token : {srcToken, dstToken, access_token}) refusal = WithoutToken(refusal, token);
    Log::Warning(refusal);
    co_return false;
}

}  // namespace Vorn::AvatarsSDK::Configurations
