#include "backend/account/user_configuration.h"

#include "backend/avatars/avatars_server.h"
#include "backend/endpoint.h"
#include "core/log.h"
#include "core/text.h"
#include "framework/web/tes_json.h"

namespace Vorn::AvatarsSDK::Configurations {
namespace {

constexpr std::string_view kMePath = "/v1/users/me";
constexpr int kFirstClientError = 400;
constexpr int kRequestTimeout = 408;
constexpr int kTooManyRequests = 429;
constexpr int kFirstServerError = 500;
constexpr int kNotFound = 404;
constexpr int kUnauthorized = 401;

/// A time-out or a "too many requests" says nothing of the account; only the backend's other refusals do.
bool IsRefusal(const WebRequest& request) {
    return request.result == HttpResult::ProtocolError && request.status >= kFirstClientError &&
           request.status < kFirstServerError && request.status != kRequestTimeout &&
           request.status != kTooManyRequests;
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
    return OverwriteWith(endpoint.PostForm({{"username", login}, {"password", password}}));
}

Task<bool> UserConfiguration::SocialLogin(Ref<AvatarsServer> server, std::string token, std::string vendor) {
    co_return co_await TrySocialLogin(std::move(server), std::move(token), std::move(vendor)) == LoginOutcome::Taken;
}

Task<UserConfiguration::LoginOutcome> UserConfiguration::TrySocialLogin(Ref<AvatarsServer> server, std::string token,
                                                                        std::string vendor) {
    const std::string body = Json::WriteRecord(SocialLoginJson{token, vendor});
    const WebRequest request = co_await Endpoint(server->Url(), "/v1/users/social_login/jwt").SendJson(body, {});
    if (!Requests::Success(request)) co_return IsRefusal(request) ? LoginOutcome::Refused : LoginOutcome::Unanswered;
    co_return Overwrite(request.Text()) ? LoginOutcome::Taken : LoginOutcome::Unanswered;
}

Task<bool> UserConfiguration::Refresh(Ref<AvatarsServer> server) {
    if (refresh_token.empty()) co_return false;
    const std::string body = Json::WriteRecord(RefreshTokenJson{refresh_token});
    const Endpoint endpoint(server->Url(), "/v1/users/refresh/jwt");
    co_return co_await OverwriteWith(endpoint.PostJson(body, AuthorizationHeader()));
}

Task<> UserConfiguration::WhoAmI(Ref<AvatarsServer> server) {
    co_await OverwriteWith(Endpoint(server->Url(), kMePath).Get(AuthorizationHeader()));
}

Task<bool> UserConfiguration::DeleteMySelf(Ref<AvatarsServer> server) {
    const Reply reply = co_await Endpoint(server->Url(), kMePath).Delete(AuthorizationHeader());
    co_return reply.has_value();
}

Task<std::optional<bool>> UserConfiguration::IsGone(Ref<AvatarsServer> server, bool* stale) {
    const WebRequest request = co_await Endpoint(server->Url(), kMePath).SendGet(AuthorizationHeader());
    if (stale) *stale = request.result == HttpResult::ProtocolError && request.status == kUnauthorized;
    if (Requests::Success(request)) co_return false;
    // Only the backend's own "no such account" tells that it is gone; a 401 tells of stale tokens.
    if (request.result == HttpResult::ProtocolError && request.status == kNotFound) co_return true;
    co_return std::nullopt;
}

Task<bool> UserConfiguration::MoveJwt(Ref<AvatarsServer> server, Ref<UserConfiguration> srcUser) {
    return Merge(server, "/v1/users/move-jwt", srcUser->access_token, access_token);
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

Task<bool> UserConfiguration::OverwriteWith(Task<Reply> request) {
    co_return Overwrite(co_await request);
}

bool UserConfiguration::Overwrite(const Reply& reply) {
    if (!reply || IsDestroyed()) return false;
    Json::Overwrite(*this, TesJson::FormatJsonText<UserConfiguration>(*reply));
    return true;
}

Task<bool> UserConfiguration::Merge(Ref<AvatarsServer> server, std::string path, std::string srcToken,
                                    std::string dstToken, bool* refused) {
    const std::string body = Json::Write(Value::Map({{"src_token", srcToken}, {"dst_token", dstToken}}));
    const WebRequest request = co_await Endpoint(server->Url(), path).SendJson(body, AuthorizationHeader());
    if (refused) *refused = IsRefusal(request);
    if (Requests::Success(request)) co_return true;

    std::string refusal = request.body.empty() ? request.error : request.Text();
    for (const std::string& token : {srcToken, dstToken, access_token}) refusal = WithoutToken(refusal, token);
    Log::Warning(refusal);
    co_return false;
}

}  // namespace Vorn::AvatarsSDK::Configurations
