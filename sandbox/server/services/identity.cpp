// The identity service: the part of Identity Toolkit v1 and its token refresh that a client needs.
#include "services/identity.h"

#include <nlohmann/json.hpp>

#include "base/crypto.h"
#include "router.h"
#include "services/services.h"

namespace Sandbox {
namespace {

constexpr Seconds IdTokenLifetime = Hour;
constexpr Seconds RefreshTokenLifetime = 3650 * Day;
constexpr size_t ShortestPassword = 6;
// The audience is given both when a token is issued and when it is read, which tells ID tokens
// from refresh tokens.
constexpr const char* IdAudience = "identity";
constexpr const char* RefreshAudience = "identity-refresh";

// Call turns this into an error object with status 400. Since it never returns, the checks below
// can be plain statements, with the good case following them.
[[noreturn]] void Refuse(const char* code) {
    throw Refusal(400, code);
}

std::string LowerCase(std::string text) {
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which bytes above 127 can be in a plain char.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Wants exactly one "@" with text on both sides and no space anywhere. "A@B" passes and becomes
// "a@b", while "a@", "@b" and "a@b@c" are refused, as is the empty text. Stored addresses are
// lower case, which UserOfEmail relies on.
std::string CheckedEmail(const std::string& email) {
    const size_t at = email.find('@');
    if (at == 0 || at == std::string::npos || at + 1 == email.size() ||
        email.find_first_of("@ ", at + 1) != std::string::npos || email.find(' ') != std::string::npos) {
        Refuse("INVALID_EMAIL");
    }
    return LowerCase(email);
}

// Walks through all users and gives the first that fits. The pointer leads into the world's state,
// so changes made through it are kept.
IdentityUser* UserWhere(World& world, const auto& fits) {
    for (auto& [id, user] : world.state.identityUsers) {
        if (fits(user)) return &user;
    }
    return nullptr;
}

IdentityUser* UserOfEmail(World& world, const std::string& email) {
    // Users without an e-mail hold an empty one, so an empty key must match nobody, or it would
    // find the first anonymous user.
    return UserWhere(world, [key = LowerCase(email)](auto& user) { return !key.empty() && user.email == key; });
}

// Tells two cases apart: an empty id means that the token was no good and gives the caller's own
// code, while an id without a user means that the account has been deleted since.
IdentityUser& RequireUser(World& world, const std::string& id, const char* invalidCode) {
    if (id.empty()) Refuse(invalidCode);
    if (!world.state.identityUsers.contains(id)) Refuse("USER_NOT_FOUND");
    return world.state.identityUsers.at(id);
}

IdentityUser& CurrentUser(World& world, const Json& body) {
    return RequireUser(world, world.SubjectOf(IdAudience, body.value("idToken", "")), "INVALID_ID_TOKEN");
}

// The user is not registered until Store is called, so a caller can still refuse and leave nothing
// behind.
IdentityUser NewUser() {
    return {.id = RandomHex(14)};
}

// Returns the stored copy, not the argument. Later changes have to go through this reference.
IdentityUser& Store(World& world, const IdentityUser& user) {
    return world.state.identityUsers[user.id] = user;
}

// All checks come before the two assignments, so a refusal leaves the user as it was. Their order
// decides which code the client sees when several things are wrong: the e-mail is judged before
// the password, and a taken address comes last.
void SetCredentials(World& world, IdentityUser& user, const std::string& email, const std::string& password) {
    if (email.empty()) Refuse("MISSING_EMAIL");
    const std::string address = CheckedEmail(email);
    if (password.empty()) Refuse("MISSING_PASSWORD");
    if (password.size() < ShortestPassword) Refuse("WEAK_PASSWORD : Password should be at least 6 characters");
    // A user may keep its own address, which is how a password is changed. A user that is not
    // stored yet is never the holder, so for a new one any holder is a conflict.
    if (const IdentityUser* holder = UserOfEmail(world, address); holder && holder != &user) Refuse("EMAIL_EXISTS");
    user.email = address;
    // The user's id goes into the hash, so it must be set by now and must not change later, or
    // UserOfPassword would no longer match.
    user.passwordHash = HashPassword(password, user.id);
}

Json Describe(const IdentityUser& user) {
    Json record = {{"localId", user.id}};
    if (!user.email.empty()) {
        record["email"] = user.email;
        // Appending to a missing key creates the array, so an anonymous user's record has no
        // "providerUserInfo" at all.
        record["providerUserInfo"].push_back({{"providerId", "password"}, {"email", user.email}});
    }
    for (const auto& [provider, id] : user.providers) {
        record["providerUserInfo"].push_back({{"providerId", provider}, {"rawId", id}});
    }
    return record;
}

// The tokens carry just the user's id, and later calls look the user up by it. The user must
// therefore be in the store already.
Json SignedIn(World& world, const IdentityUser& user) {
    Json reply = Describe(user);
    reply["idToken"] = world.IssueToken(IdAudience, user.id, IdTokenLifetime);
    reply["refreshToken"] = world.IssueToken(RefreshAudience, user.id, RefreshTokenLifetime);
    reply["expiresIn"] = std::to_string(IdTokenLifetime);
    return reply;
}

Json LinkPassword(World& world, const Json& body) {
    IdentityUser& user = CurrentUser(world, body);
    // Without an e-mail in the body the present one stays, so a password change needs only the
    // token and the new password. An anonymous user has none to fall back on and gets
    // MISSING_EMAIL.
    SetCredentials(world, user, body.value("email", user.email), body.value("password", ""));
    return SignedIn(world, user);
}

// Three cases: an ID token adds credentials to that user, whose id stays the same; neither e-mail
// nor password makes an anonymous user; anything else is a full registration, so an e-mail alone
// is refused with MISSING_PASSWORD.
Json SignUp(World& world, const Json& body) {
    if (body.contains("idToken")) return LinkPassword(world, body);
    if (!body.contains("email") && !body.contains("password")) return SignedIn(world, Store(world, NewUser()));
    return SignedIn(world, AddIdentityUser(world, body.value("email", ""), body.value("password", "")));
}

Json SignInWithPassword(World& world, const Json& body) {
    const std::string email = CheckedEmail(body.value("email", ""));
    // Looked up separately from the password check so that an unknown address and a wrong password
    // get different codes.
    if (!UserOfEmail(world, email)) Refuse("EMAIL_NOT_FOUND");
    const IdentityUser* user = UserOfPassword(world, email, body.value("password", ""));
    if (!user) Refuse("INVALID_PASSWORD");
    return SignedIn(world, *user);
}

// Signs in, registers or links, depending on whether the provider's identity is known and whether
// the body has an ID token. The provider's credential comes as a form packed into the "postBody"
// text.
Json SignInWithProvider(World& world, const Json& body) {
    if (body.value("requestUri", "").empty()) Refuse("MISSING_REQUEST_URI");
    const Fields credential = ParseForm(body.value("postBody", ""));
    const std::string provider = credential.Get("providerId");
    const std::string id =
        ProviderUserId(credential.Get(credential.contains("id_token") ? "id_token" : "access_token"));
    if (provider.empty() || id.empty()) Refuse("INVALID_IDP_RESPONSE");

    IdentityUser* user = UserWhere(world, [&](const IdentityUser& candidate) {
        return candidate.providers.contains(provider) && candidate.providers.at(provider) == id;
    });
    if (body.contains("idToken")) {
        IdentityUser& current = CurrentUser(world, body);
        // Both pointers lead into the same store, so comparing addresses compares users. Linking
        // an identity that the user already has is no conflict and simply signs in again.
        if (user && user != &current) {
            constexpr const char* taken = "FEDERATED_USER_ID_ALREADY_LINKED";
            if (!body.value("returnIdpCredential", false)) Refuse(taken);
            // Asked this way, the service succeeds and hands the credential back for a plain sign-in.
            return {{"errorMessage", taken},
                    {"providerId", provider},
                    {"oauthIdToken", credential.Get("id_token")},
                    {"oauthAccessToken", credential.Get("access_token")}};
        }
        user = &current;
    }
    // Reached with no user only when the identity is unknown and no ID token was sent: this is the
    // first sign-in, and it registers the user.
    if (!user) user = &Store(world, NewUser());
    // A user has one id per provider, so linking a second identity of the same provider replaces
    // the first.
    user->providers[provider] = id;
    Json reply = SignedIn(world, *user);
    reply["providerId"] = provider;
    return reply;
}

Json ProvidersOfEmail(World& world, const Json& body) {
    if (body.value("continueUri", "").empty()) Refuse("MISSING_CONTINUE_URI");
    if (!UserOfEmail(world, CheckedEmail(body.value("identifier", "")))) return {{"registered", false}};
    // SetCredentials sets the address and the password together, so a user found by e-mail can
    // sign in with a password. Linked providers are not listed.
    const Json methods = Json::array({"password"});
    return {{"registered", true}, {"allProviders", methods}, {"signinMethods", methods}};
}

Json LookUp(World& world, const Json& body) {
    return {{"users", Json::array({Describe(CurrentUser(world, body))})}};
}

Json Delete(World& world, const Json& body) {
    // The id is copied because the reference leads into the very entry that is being erased.
    world.state.identityUsers.erase(std::string(CurrentUser(world, body).id));
    return Json::object();
}

Json Refresh(World& world, const Json& body) {
    if (body.value("grant_type", "") != "refresh_token") Refuse("INVALID_GRANT_TYPE");
    const std::string token = body.value("refresh_token", "");
    // The user must still exist: a refresh token that outlives its account gives USER_NOT_FOUND.
    const IdentityUser& user = RequireUser(world, world.SubjectOf(RefreshAudience, token), "INVALID_REFRESH_TOKEN");
    const std::string idToken = world.IssueToken(IdAudience, user.id, IdTokenLifetime);
    // The refresh token goes back unchanged, and one new ID token serves under both names.
    return {{"id_token", idToken},    {"access_token", idToken}, {"refresh_token", token},
            {"token_type", "Bearer"}, {"user_id", user.id},      {"expires_in", std::to_string(IdTokenLifetime)}};
}

// Finds the method by the last part of the path, such as "accounts:signUp", checks the API key and
// passes the body on as JSON. The lookup, the key check and the parsing all lie inside the try, so
// that their refusals also come back as this service's error object.
Reply Call(World& world, const Request& request) {
    static const std::map<std::string, Json (*)(World&, const Json&)> methods = {
        {"accounts:signUp", SignUp},
        {"accounts:update", LinkPassword},
        {"accounts:signInWithPassword", SignInWithPassword},
        {"accounts:signInWithIdp", SignInWithProvider},
        {"accounts:createAuthUri", ProvidersOfEmail},
        {"accounts:lookup", LookUp},
        {"accounts:delete", Delete},
        {"token", Refresh},
    };
    try {
        const auto method = Find(methods, request.argument);
        if (!SameSecret(request.Query("key"), world.KeyFor(Key::Identity))) {
            Refuse("API key not valid. Please pass a valid API key.");
        }
        // Like the real service, this one reads the body as its content type says.
        const bool isForm = request.headers.Get("content-type").starts_with("application/x-www-form-urlencoded");
        if (isForm && request.body.starts_with('{')) Refuse("Invalid JSON payload received.");
        const std::map<std::string, std::string> form = ParseForm(request.body);
        // A form becomes an object whose values are all texts, so the methods need not know how
        // the body was sent.
        return JsonReply(method(world, isForm ? Json(form) : request.Object()));
    } catch (const Refusal& refusal) {
        return JsonReply({{"error", {{"code", refusal.status}, {"message", refusal.what()}}}}, refusal.status);
    }
}

}  // namespace

IdentityUser* UserOfIdToken(World& world, const std::string& token) {
    // Gives null where CurrentUser would refuse, so the caller decides what a bad token or a
    // deleted user means.
    const auto found = world.state.identityUsers.find(world.SubjectOf(IdAudience, token));
    return found == world.state.identityUsers.end() ? nullptr : &found->second;
}

IdentityUser* UserOfPassword(World& world, const std::string& email, const std::string& password) {
    IdentityUser* user = UserOfEmail(world, email);
    // The hash depends on the user's id, so the user has to be found before the password can be
    // compared.
    return user && SameSecret(user->passwordHash, HashPassword(password, user->id)) ? user : nullptr;
}

IdentityUser& AddIdentityUser(World& world, const std::string& email, const std::string& password) {
    IdentityUser user = NewUser();
    // Done on the local user, before Store: refused credentials must not leave a user without an
    // e-mail behind.
    SetCredentials(world, user, email, password);
    return Store(world, user);
}

std::string ProviderUserId(const std::string& token) {
    // Hashing makes the id repeatable: "sandbox-1" leads to the same user at every sign-in, and
    // "sandbox-2" to another.
    return token.starts_with("sandbox-") ? Sha256(token) : "";
}

void AddIdentityRoutes(Router& router) {
    router.Post("/identity/v1/{}", Call);
}

}  // namespace Sandbox
