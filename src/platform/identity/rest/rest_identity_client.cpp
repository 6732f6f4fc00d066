/*
 * Signs users in and out over the identity service's REST interface, and keeps the current one in
 * memory and in a session file that the constructor reads back. Every request goes through `Post`;
 * `CallWithIdToken` adds the current user's token, and `Authenticate` turns a reply into the
 * current user. `_user` and the token members describe one sign-in and change together, once a
 * reply has been checked. The user may change during a `co_await`, so `DeleteUser`, `LookUp` and
 * `RenewIdToken` compare `_user` with the one they began with.
 */
#include "platform/identity/rest/rest_identity_client.h"

#include <algorithm>

#include "core/app_run.h"
#include "core/clock.h"
#include "core/json.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/url.h"
#include "platform/http/http_client.h"

namespace Mirrorling {
namespace {

/// A token is renewed this early, so that it doesn't expire on its way to the backend.
constexpr double kRenewalMarginSeconds = 5 * 60;
/// The protocol wants a page to return to, which an app doesn't have.
constexpr const char* kReturnUri = "http://localhost";
/// The refusals of a refresh after which no later one can succeed.
constexpr std::array<std::string_view, 4> kEndsOfSession{"USER_NOT_FOUND", "USER_DISABLED", "TOKEN_EXPIRED",
                                                         "INVALID_REFRESH_TOKEN"};

/// The refusals of an ID token that a renewed one may not meet.
constexpr std::array<std::string_view, 2> kStaleIdToken{"INVALID_ID_TOKEN", "TOKEN_EXPIRED"};

std::string FormPair(std::string_view name, std::string_view value) {
    return fmt::format("{}={}", name, EncodeUrlComponent(value).value_or(std::string(value)));
}

/// The code that leads a refusal's message, such as "INVALID_IDP_RESPONSE" of "INVALID_IDP_RESPONSE : Unable to parse
/// id_token: ...", or empty. What follows a code may repeat what was sent, tokens and all, so it never leaves here.
std::string CodeOf(std::string_view message) {
    // The same characters that `IdentityError::IsRefusal` accepts, so a code cut out here counts
    // as a refusal, while a reason in words, such as "refused with status 503", does not.
    const auto isCodeCharacter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; };
    const std::size_t end = std::ranges::find_if_not(message, isCodeCharacter) - message.begin();
    if (end == 0 || !(message[0] >= 'A' && message[0] <= 'Z')) return "";
    const std::string_view rest = message.substr(end);
    // Only a separator or the end may follow a code. "WEAK_PASSWORD : Too short" gives
    // "WEAK_PASSWORD", but "EMAIL exists" gives nothing: its capitals end at 5 and " exists" is no
    // separator.
    if (!rest.empty() && !rest.starts_with(":") && !rest.starts_with(" :") && !rest.starts_with(" ((")) return "";
    return std::string(message.substr(0, end));
}

std::string ReasonOfRefusal(const HttpResponse& response) {
    Value error;
    // The body needn't be JSON, above all when the connection failed. `error` then stays empty,
    // neither field below yields a code, and the status or the transfer's own error is given
    // instead.
    try {
        error = Json::Parse(response.Text())["error"];
    } catch (const DataError&) {
    }
    for (const Value* code : {&error["message"], &error["status"]}) {
        if (std::string reason = CodeOf(code->TextOr()); !reason.empty()) return reason;
    }
    if (response.result == HttpResult::ProtocolError) return fmt::format("refused with status {}", response.status);
    return response.error;
}

Task<Value> Post(std::string url, std::string contentType, std::string body) {
    HttpRequest request{.method = "POST",
                        .url = url + "?" + FormPair("key", Settings::Current().Text("identity.apiKey"))};
    request.SetHeader("Content-Type", std::move(contentType));
    request.SetBody(body);
    const HttpResponse response = co_await Service<HttpClient>().Send(std::move(request));
    // Any status below 400 passes here, even when the reply refuses a provider's credential;
    // `ThrowIfRefused` looks for that.
    if (!response.Succeeded()) throw IdentityError(ReasonOfRefusal(response));
    co_return Json::Parse(response.Text(), "The identity service's reply");
}

// Not a coroutine itself: the URL and the JSON text are built before it returns and `Post` owns
// both, so `method` and `body` need not outlive the call.
Task<Value> Call(std::string_view method, const Value& body) {
    const std::string url = fmt::format("{}/accounts:{}", Settings::Current().Text("identity.url"), method);
    return Post(url, "application/json", Json::Write(body));
}

Value BodyOf(const Credential& credential) {
    if (!credential.IsValid()) throw IdentityError("the credential is not valid");
    if (credential.IsPassword()) return Value::Map({{"email", credential.email}, {"password", credential.password}});

    // A form within the JSON body: a Google ID token "abc" becomes
    // "providerId=google.com&id_token=abc". Empty tokens are left out, and `IsValid` has made sure
    // that at least one is there.
    std::string form = FormPair("providerId", credential.providerId);
    if (!credential.idToken.empty()) form += "&" + FormPair("id_token", credential.idToken);
    if (!credential.accessToken.empty()) form += "&" + FormPair("access_token", credential.accessToken);
    return Value::Map({{"postBody", form}, {"requestUri", kReturnUri}, {"returnIdpCredential", true}});
}

Credential HandedBack(const Value& reply) {
    Credential credential = Credential::OAuth(reply["providerId"].TextOr(), reply["oauthIdToken"].TextOr(),
                                              reply["oauthAccessToken"].TextOr());
    credential.email = reply["email"].TextOr();
    return credential;
}

/// A provider's credential is refused inside a successful reply, which also hands the credential back. So is one whose
/// e-mail belongs to another user, who has to sign in another way first.
void ThrowIfRefused(const Value& reply) {
    std::optional<IdentityError> error;
    // Looked at before `errorMessage`, so a reply with both is reported as needing confirmation.
    // Only a true boolean counts; a missing field does not.
    if (const Value& confirm = reply["needConfirmation"]; confirm.GetKind() == Value::Kind::Bool && confirm.AsBool()) {
        error.emplace(std::string(IdentityError::kNeedConfirmation));
    } else if (reply["errorMessage"].IsText()) {
        const std::string code = CodeOf(reply["errorMessage"].AsText());
        error.emplace(code.empty() ? "the credential was refused" : code);
    } else {
        return;
    }
    if (reply["providerId"].IsText()) error->updatedCredential = HandedBack(reply);
    throw *error;
}

// Refuses a missing field as well as an empty one. The result refers into `text`, so the reply
// must outlive it or the caller must copy it.
const std::string& Required(const Value& text) {
    if (text.TextOr().empty()) throw IdentityError("the reply is incomplete");
    return text.AsText();
}

}  // namespace

RestIdentityClient::RestIdentityClient(std::string sessionFile) : _sessionFile(std::move(sessionFile)) {
    Load();
}

bool RestIdentityClient::IsAvailable() const {
    return !Settings::Current().Text("identity.url").empty();
}

Task<std::string> RestIdentityClient::IdToken() {
    if (_user && Clock::Utc() + kRenewalMarginSeconds >= _idTokenExpiry) co_await RenewIdToken();
    if (!_user) throw IdentityError("nobody is signed in");
    co_return _idToken;
}

Task<std::string> RestIdentityClient::FreshIdToken() {
    if (!_user) throw IdentityError("nobody is signed in");
    co_await RenewIdToken();
    if (!_user) throw IdentityError("nobody is signed in");
    co_return _idToken;
}

Task<IdentityClient::User> RestIdentityClient::SignInAnonymously() {
    if (_user && _user->isAnonymous) co_return _user;
    co_return co_await Authenticate("signUp", Value::Map(), Standing::Anonymous);
}

Task<std::vector<std::string>> RestIdentityClient::FetchProvidersForEmail(std::string email) {
    const Value reply =
        co_await Call("createAuthUri", Value::Map({{"identifier", email}, {"continueUri", kReturnUri}}));
    std::vector<std::string> providers;
    for (const Value& provider : reply["allProviders"].Items()) providers.push_back(provider.AsText());
    co_return providers;
}

Task<IdentityClient::User> RestIdentityClient::CreateUser(std::string email, std::string password) {
    return Authenticate("signUp", BodyOf(Credential::Email(email, password)), Standing::Permanent);
}

Task<IdentityClient::User> RestIdentityClient::SignIn(Credential credential) {
    const char* method = credential.IsPassword() ? "signInWithPassword" : "signInWithIdp";
    co_return co_await Authenticate(method, BodyOf(credential), Standing::Permanent);
}

Task<IdentityClient::User> RestIdentityClient::Link(Credential credential) {
    // With the current user's ID token in the body, "signUp" adds the e-mail and password to that
    // user instead of creating another. The last argument below is what sends that token.
    const char* method = credential.IsPassword() ? "signUp" : "signInWithIdp";
    co_return co_await Authenticate(method, BodyOf(credential), Standing::Permanent, true);
}

void RestIdentityClient::SignOut() {
    // Memory is cleared first, so nobody is signed in for this run even if the file can't be
    // removed, which is only logged.
    _user = nullptr;
    _refreshToken.clear();
    _idToken.clear();
    _idTokenExpiry = 0;
    if (!RemovePath(_sessionFile)) Log::Error("Cannot remove {}", _sessionFile);
}

Task<> RestIdentityClient::DeleteUser() {
    const User deleted = _user;
    co_await CallWithIdToken("delete", Value::Map());
    // Someone else may have signed in while the service was deleting this user, and must not be
    // signed out. Renewing a token keeps the same `_user` object, so the comparison still holds
    // after a renewal.
    if (_user == deleted) SignOut();
}

Task<IdentityClient::User> RestIdentityClient::LookUp() {
    const User asked = _user;
    const Value reply = co_await CallWithIdToken("lookup", Value::Map());
    // Nobody signed in makes `CallWithIdToken` throw, so past this check `_user` is not null and
    // is the user the reply was asked for.
    if (_user != asked) throw IdentityError("the user changed while it was looked up");
    const std::vector<Value>& users = reply["users"].Items();
    if (users.size() != 1 || users.front()["localId"].TextOr() != _user->userId) {
        throw IdentityError("the reply is incomplete");
    }
    // A user that no provider signs in, and that has no e-mail, is anonymous.
    const Value& record = users.front();
    const std::string email = record["email"].TextOr();
    const bool anonymous = email.empty() && record["providerUserInfo"].Items().empty();
    // A new object is made only for a real change; otherwise other operations that wait and
    // compare `_user` by pointer would take this for a change of user.
    if (email != _user->email || anonymous != _user->isAnonymous) {
        _user = std::make_shared<const IdentityUser>(IdentityUser{_user->userId, email, anonymous});
        Store();
    }
    co_return _user;
}

// A copy of the four members that make up a sign-in. `KeepSession` and `ResumeSession` copy them
// in the same order, and `SignOut` clears the same four.
struct RestIdentityClient::Kept final : Session {
    User user;
    std::string refreshToken, idToken;
    double idTokenExpiry = 0;
};

std::shared_ptr<const IdentityClient::Session> RestIdentityClient::KeepSession() const {
    if (!_user) return nullptr;
    auto kept = std::make_shared<Kept>();
    std::tie(kept->user, kept->refreshToken, kept->idToken, kept->idTokenExpiry) =
        std::tie(_user, _refreshToken, _idToken, _idTokenExpiry);
    return kept;
}

void RestIdentityClient::ResumeSession(const Session& session) {
    const Kept& kept = dynamic_cast<const Kept&>(session);
    std::tie(_user, _refreshToken, _idToken, _idTokenExpiry) =
        std::tie(kept.user, kept.refreshToken, kept.idToken, kept.idTokenExpiry);
    Store();
}

Value RestIdentityClient::WriteSession(const Session& session) const {
    const Kept& kept = dynamic_cast<const Kept&>(session);
    // The ID token and its expiry are left out. `ReadSession` leaves the expiry at 0, so a session
    // resumed from a record renews its token at the first `IdToken`.
    return Value::Map({{"userId", kept.user->userId},
                       {"email", kept.user->email},
                       {"isAnonymous", kept.user->isAnonymous},
                       {"refreshToken", kept.refreshToken}});
}

std::shared_ptr<const IdentityClient::Session> RestIdentityClient::ReadSession(const Value& record) const {
    if (!record["userId"].IsText() || !record["refreshToken"].IsText()) return nullptr;
    auto kept = std::make_shared<Kept>();
    kept->user = std::make_shared<const IdentityUser>(
        IdentityUser{record["userId"].AsText(), record["email"].TextOr(),
                     record["isAnonymous"].GetKind() == Value::Kind::Bool && record["isAnonymous"].AsBool()});
    kept->refreshToken = record["refreshToken"].AsText();
    return kept;
}

IdentityClient::User RestIdentityClient::UserOf(const Session& session) const {
    return dynamic_cast<const Kept&>(session).user;
}

IdentityClient::Aside RestIdentityClient::EarlierAside() const {
    if (!FileExists(AsideFile())) return {};
    try {
        const Value aside = Json::Parse(ReadText(AsideFile()), AsideFile());
        if (std::shared_ptr<const Session> session = ReadSession(aside)) {
            return {.session = std::move(session), .step = aside["step"].TextOr()};
        }
        Log::Warning("The user set aside is incomplete");
    } catch (const std::exception& error) {
        Log::Warning("The user set aside cannot be read: {}", error.what());
    }
    return {};
}

void RestIdentityClient::DropEarlierAside() {
    if (FileExists(AsideFile()) && !RemovePath(AsideFile())) Log::Error("Cannot remove {}", AsideFile());
}

// Leaves the current user's members alone, so it works for any kept user. `session` is taken by
// value because `kept` refers into it, and the coroutine's own share keeps it alive.
Task<std::string> RestIdentityClient::IdTokenOf(std::shared_ptr<const Session> session) {
    // Renewed each time: the token kept with the session may have expired by the service's clock though not by this
    // one, and each step that asks for it sends it once.
    const Kept& kept = dynamic_cast<const Kept&>(*session);
    const std::string form = "grant_type=refresh_token&" + FormPair("refresh_token", kept.refreshToken);
    const Value reply =
        co_await Post(Settings::Current().Text("identity.tokenUrl"), "application/x-www-form-urlencoded", form);
    co_return Required(reply["id_token"]);
}

Task<> RestIdentityClient::DeleteUserOf(std::shared_ptr<const Session> session) {
    try {
        const std::string idToken = co_await IdTokenOf(session);
        co_await Call("delete", Value::Map({{"idToken", idToken}}));
    } catch (const IdentityError& error) {
        // So it went before, and only the reply was lost.
        if (error.reason != "USER_NOT_FOUND") throw;
    }
}

Task<Value> RestIdentityClient::CallWithIdToken(std::string method, Value body) {
    body.Set("idToken", co_await IdToken());
    try {
        co_return co_await Call(method, body);
    } catch (const IdentityError& error) {
        // Other refusals go to the caller. A stale token falls through to the code below, since
        // C++ allows no `co_await` inside a handler. That second attempt is the last: its refusal
        // is thrown.
        if (std::ranges::count(kStaleIdToken, error.reason) == 0) throw;
    }
    // Expired by the service's clock though not by this one: the device slept, say, or a clock was set.
    body.Set("idToken", co_await FreshIdToken());
    co_return co_await Call(method, body);
}

Task<IdentityClient::User> RestIdentityClient::Authenticate(std::string method, Value body, Standing standing,
                                                            bool asCurrentUser) {
    body.Set("returnSecureToken", true);
    const Value reply = asCurrentUser ? co_await CallWithIdToken(method, body) : co_await Call(method, body);
    ThrowIfRefused(reply);

    // The id is checked before any member changes, and `KeepTokens` checks both tokens before
    // storing either, so an incomplete reply leaves the current user as it was.
    IdentityUser user{Required(reply["localId"]), reply["email"].TextOr(), standing == Standing::Anonymous};
    KeepTokens(reply["idToken"], reply["refreshToken"], reply["expiresIn"]);
    // Replaced, not altered: holders of the old `User` keep what they had, and waiting operations
    // notice the switch. No `co_await` stands between `KeepTokens` and this, so no other task on
    // this thread meets new tokens with the old user.
    _user = std::make_shared<const IdentityUser>(std::move(user));
    Store();
    co_return _user;
}

Task<> RestIdentityClient::RenewIdToken() {
    const User renewing = _user;
    const std::string form = "grant_type=refresh_token&" + FormPair("refresh_token", _refreshToken);
    Value reply;
    try {
        reply = co_await Post(Settings::Current().Text("identity.tokenUrl"), "application/x-www-form-urlencoded", form);
    } catch (const IdentityError& error) {
        // Only a refusal that ends the session signs the user out: "USER_DISABLED" does, while
        // "refused with status 503" or a lost connection leaves the refresh token for a later try.
        // A user who signed in meanwhile is not touched.
        if (_user == renewing && std::ranges::count(kEndsOfSession, error.reason) > 0) SignOut();
        throw;
    }
    // Without this, the tokens of the earlier user would be stored under the present one.
    if (_user != renewing) throw IdentityError("the user changed while the token was being renewed");
    KeepTokens(reply["id_token"], reply["refresh_token"], reply["expires_in"]);
    Store();
}

void RestIdentityClient::KeepTokens(const Value& idToken, const Value& refreshToken, const Value& secondsLeft) {
    // The pair is built in full before it is assigned, so if either token is missing, both members
    // keep their old values.
    std::tie(_idToken, _refreshToken) = std::pair(Required(idToken), Required(refreshToken));
    // "3600" received at 1000 gives an expiry of 4600, and `IdToken` renews from 4300 on. Text
    // that is no number counts as 0, so the next `IdToken` renews at once.
    _idTokenExpiry = Clock::Utc() + ParseNumber(secondsLeft.TextOr()).value_or(0);
}

void RestIdentityClient::Load() {
    if (!FileExists(_sessionFile)) return;
    try {
        const Value session = Json::Parse(ReadText(_sessionFile), _sessionFile);
        _refreshToken = session["refreshToken"].AsText();
        // Set last: if reading a field throws, `_user` stays null and nobody counts as signed in,
        // whatever `_refreshToken` holds.
        _user = std::make_shared<const IdentityUser>(
            IdentityUser{session["userId"].AsText(), session["email"].AsText(), session["isAnonymous"].AsBool()});
    } catch (const std::exception& error) {
        Log::Warning("The stored user cannot be read: {}", error.what());
    }
}

void RestIdentityClient::Store() const {
    // Needs a current user, so callers set `_user` first. The refresh token is written but not the
    // ID token, which a later run obtains anew.
    const Value session = Value::Map({{"userId", _user->userId},
                                      {"email", _user->email},
                                      {"isAnonymous", _user->isAnonymous},
                                      {"refreshToken", _refreshToken}});
    // The sign-in holds for this run even when it can't be kept for the next.
    Log::Guard([&] { WriteFile(_sessionFile, Json::Write(session)); });
}

}  // namespace Mirrorling
