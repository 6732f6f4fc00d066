// The backend's accounts.
#include "services/users.h"

#include <nlohmann/json.hpp>
#include <set>

#include "base/crypto.h"
#include "router.h"
#include "services/avatars.h"
#include "services/identity.h"
#include "services/samples.h"
#include "services/services.h"

namespace Sandbox {
namespace {

constexpr Seconds AccessTokenLifetime = 30 * Day;
constexpr Seconds RefreshTokenLifetime = 365 * Day;
// The audience keeps the two kinds of token apart: SubjectOf gives the empty text for a refresh
// token offered as an access token, and the other way round.
constexpr const char* AccessAudience = "backend";
constexpr const char* RefreshAudience = "backend-refresh";
// This prefix is part of the stored logins, so with another value the accounts already in the
// state would no longer be found.
constexpr std::string_view IdentityVendor = "firebase";

/// A token that isn't genuine, or has expired, is refused with 401; a genuine one of an account that is gone (deleted,
/// or merged into another) with 404, so that a client can tell stale tokens from an account that is no more.
Account& RequireAccount(World& world, const std::string& id) {
    // SubjectOf returns the empty text for a forged, expired or misdirected token, so this check
    // must come before the lookup, which would turn the 401 into a 404.
    if (id.empty()) throw Refusal(401, "Not authenticated");
    if (!world.state.accounts.contains(id)) throw Refusal(404, "No such account");
    return world.state.accounts.at(id);
}

// Tries the token as an account key first, by its hash, since grants are stored under hashes and
// not under the tokens themselves. A grant that lists avatars opens only those, so it doesn't
// count here and the token goes on to be read as an access token.
Account& AccountOfToken(World& world, const std::string& token) {
    const auto grant = world.state.grants.find(Sha256(token));
    const bool isAccountKey = grant != world.state.grants.end() && grant->second.avatarIds.empty();
    return RequireAccount(world, isAccountKey ? grant->second.accountId : world.SubjectOf(AccessAudience, token));
}

std::string LoginOf(const IdentityUser& user) {
    return std::string(IdentityVendor) + ":" + user.id;
}

// Logins aren't indexed, so this walks all accounts and relies on a login belonging to one account
// at most. The pointer leads into the map and holds until that account is erased.
Account* FindAccount(World& world, const std::string& login) {
    for (auto& [id, account] : world.state.accounts) {
        if (account.logins.contains(login)) return &account;
    }
    return nullptr;
}

Account& FindOrOpenAccount(World& world, const std::string& login) {
    if (Account* known = FindAccount(world, login)) return *known;
    // Capped by the number of sample people. With a setting of 3 but only 2 samples, two avatars
    // are added, dated two hours and one hour ago, so that the list stays oldest first.
    const size_t starters = std::min(world.state.starterAvatars, SampleIds(world).size());
    const std::string id = RandomUuid();
    // The reference outlives later insertions, as a std::map doesn't move its entries.
    Account& account = world.state.accounts[id] = {.id = id, .logins = {login}};
    for (size_t i = 0; i < starters; ++i) {
        Avatar& avatar = AddAvatar(world, id);
        avatar.starter = true;
        Scan& scan = world.state.scans.at(avatar.scanId);
        scan.status = Status::Ready;
        // Distinct times give lists that sort by age one order.
        scan.createdAt = scan.processedAt = world.Now() - Seconds(starters - i) * Hour;
    }
    return account;
}

const IdentityUser& RequireIdentityUser(World& world, const std::string& token) {
    const IdentityUser* user = UserOfIdToken(world, token);
    if (!user) throw Refusal(401, "The identity token is not valid");
    return *user;
}

// Each sign-in and each refresh gives a new pair of tokens. Neither is recorded in the state: a
// token carries its own subject and expiry, and whether the account still exists is checked when
// it is used.
Reply SignedIn(const World& world, const Account& account) {
    return JsonReply({{"access_token", IssueAccessToken(world, account)},
                      {"refresh_token", world.IssueToken(RefreshAudience, account.id, RefreshTokenLifetime)},
                      {"token_type", "bearer"},
                      {"user_id", account.id}});
}

Reply Login(World& world, const Request& request) {
    const Fields form = ParseForm(request.body);
    const IdentityUser* user = UserOfPassword(world, form.Get("username"), form.Get("password"));
    if (!user) throw Refusal(401, "Wrong e-mail or password");
    return SignedIn(world, AccountOf(world, *user));
}

Reply SocialLogin(World& world, const Request& request) {
    const Json body = request.Object();
    const std::string vendor = body.at("vendor");
    const std::string token = body.at("token");
    // The identity service's own users go through AccountOf, which also takes over their e-mail.
    // The other vendors give only a user id, so a Google user "42" gets the login "google:42" and
    // an account without an e-mail from here.
    if (vendor == IdentityVendor) return SignedIn(world, AccountOf(world, RequireIdentityUser(world, token)));
    if (vendor != "google" && vendor != "facebook" && vendor != "apple") throw Refusal(400, "Unknown vendor");
    const std::string id = ProviderUserId(token);
    if (id.empty()) throw Refusal(401, "The provider's token is not valid");
    return SignedIn(world, FindOrOpenAccount(world, vendor + ":" + id));
}

// An access token is refused here with 401 because its audience differs, and a genuine refresh
// token of a deleted account with 404.
Reply Refresh(World& world, const Request& request) {
    const std::string id = world.SubjectOf(RefreshAudience, request.Object().at("refresh_token"));
    return SignedIn(world, RequireAccount(world, id));
}

Reply Me(World& world, const Request& request) {
    const Account& account = Authenticate(world, request);
    return JsonReply({{"id", account.id},
                      {"email", account.email},
                      {"full_name", account.email.substr(0, account.email.find('@'))}});
}

Reply DeleteMe(World& world, const Request& request) {
    // A copy of the id, not a reference, because the account that holds it is erased below.
    const std::string id = Authenticate(world, request).id;
    // Journaled first, while the account and its list of avatars are still complete.
    NoteDeletion(world, "account", world.state.accounts.at(id), AvatarIdsOf(world, id));
    // Looping over a copy keeps the iteration valid while RemoveScan changes the world's tables.
    for (const Avatar& avatar : std::vector(world.state.avatars)) {
        if (avatar.accountId == id) RemoveScan(world, avatar.scanId);
    }
    std::erase_if(world.state.grants, [&](const auto& entry) { return entry.second.accountId == id; });
    // The devices stay in the table under their push token's hash, but lose their owner and their
    // inbox.
    for (auto& [hash, device] : world.state.devices) {
        if (device.accountId == id) device = {};
    }
    world.state.accounts.erase(id);
    return EmptyObjectReply();
}

/// The sample people among the starter avatars of an account.
std::set<std::string> StarterSamples(const World& world, const std::string& accountId) {
    std::set<std::string> samples;
    for (const Avatar& avatar : world.state.avatars) {
        // The lookup throws when the scan is missing, so a starter avatar must not outlive its
        // scan.
        if (avatar.accountId == accountId && avatar.starter) samples.insert(world.state.scans.at(avatar.scanId).sample);
    }
    return samples;
}

/// Gives everything that `source` has, its ways of signing in included, to `target`, and closes it. The sandbox's
/// starter avatars stand in for an account that a real backend opens empty, so a sample person that `target` already
/// has is not handed over a second time.
void Merge(World& world, Account& source, Account& target) {
    // Without this, merging an account into itself would end with erasing it.
    if (&source == &target) return;
    const std::string sourceId = source.id;
    // Read before anything is handed over, so it holds only what the target had by itself. If both
    // accounts still have starters of the same three people, all three of the source are dropped;
    // if the target has deleted one of them, the source's avatar of that person moves over.
    // Avatars that aren't starters always move.
    const std::set<std::string> held = StarterSamples(world, target.id);
    std::vector<std::string> dropped;
    for (const Avatar& avatar : std::vector(world.state.avatars)) {
        if (avatar.accountId != sourceId || !avatar.starter) continue;
        if (!held.contains(world.state.scans.at(avatar.scanId).sample)) continue;
        dropped.push_back(avatar.id);
        RemoveScan(world, avatar.scanId);
    }
    // Written between dropping and handing over: "avatarIds" then lists exactly the avatars about
    // to move, and both sets of logins are still the ones from before the merge.
    world.journal.Append("merges", {{"source", sourceId},
                                    {"sourceLogins", source.logins},
                                    {"target", target.id},
                                    {"targetLogins", target.logins},
                                    {"avatarIds", AvatarIdsOf(world, sourceId)},
                                    {"dropped", dropped}});
    const auto handOver = [&](std::string& accountId) {
        if (accountId == sourceId) accountId = target.id;
    };
    for (Avatar& avatar : world.state.avatars) handOver(avatar.accountId);
    for (auto& [hash, grant] : world.state.grants) handOver(grant.accountId);
    for (auto& [hash, device] : world.state.devices) handOver(device.accountId);
    // After this, whoever signed in to the source by any of its logins arrives at the target. The
    // target's own e-mail wins over the source's.
    target.logins.merge(source.logins);
    if (target.email.empty()) target.email = source.email;
    world.state.accounts.erase(sourceId);
}

// Comparing addresses is enough, since both lead to entries of the same map. A null destination,
// an identity user without an account, is refused as well.
void RequireDestination(const Account& caller, const Account* destination) {
    if (&caller != destination) throw Refusal(403, "The destination must be the caller's account");
}

Reply MoveByAccessToken(World& world, const Request& request) {
    Account& caller = Authenticate(world, request);
    const Json body = request.Object();
    RequireDestination(caller, &AccountOfToken(world, body.at("dst_token")));
    Merge(world, AccountOfToken(world, body.at("src_token")), caller);
    return EmptyObjectReply();
}

Reply MoveByIdToken(World& world, const Request& request) {
    Account& caller = Authenticate(world, request);
    const Json body = request.Object();
    // FindAccount is used instead of AccountOf so that a move never opens an account, with starter
    // avatars, just to look one up.
    RequireDestination(caller, FindAccount(world, LoginOf(RequireIdentityUser(world, body.at("dst_token")))));
    Account* source = FindAccount(world, LoginOf(RequireIdentityUser(world, body.at("src_token"))));
    if (!source) throw Refusal(404, "The source has no account");
    Merge(world, *source, caller);
    return EmptyObjectReply();
}

}  // namespace

Account& Authenticate(World& world, const Request& request) {
    Account& account = AccountOfToken(world, request.Bearer());
    // An account that was connected with its key knows no other id than that key.
    const std::string named = request.Query("user_id");
    if (!named.empty() && named != account.id && named != request.Bearer()) throw Refusal(403, "Not your account");
    return account;
}

// The e-mail is taken over at every call, so a change at the identity service reaches the account
// with the next sign-in. An anonymous user's empty e-mail leaves the known one in place.
Account& AccountOf(World& world, const IdentityUser& user) {
    Account& account = FindOrOpenAccount(world, LoginOf(user));
    if (!user.email.empty()) account.email = user.email;
    return account;
}

std::string IssueAccessToken(const World& world, const Account& account) {
    return world.IssueToken(AccessAudience, account.id, AccessTokenLifetime);
}

// Only looks, and so can be called without opening an account.
std::string AccountIdOfIdentityUser(World& world, const std::string& userId) {
    const Account* account = FindAccount(world, std::string(IdentityVendor) + ":" + userId);
    return account ? account->id : "";
}

void NoteDeletion(World& world, const std::string& kind, const Account& caller,
                  const std::vector<std::string>& avatarIds) {
    world.journal.Append(
        "deletions",
        {{"kind", kind}, {"caller", caller.id}, {"callerLogins", caller.logins}, {"avatarIds", avatarIds}});
}

std::vector<std::string> AvatarIdsOf(const World& world, const std::string& accountId) {
    std::vector<std::string> ids;
    for (const Avatar& avatar : world.state.avatars) {
        if (avatar.accountId == accountId) ids.push_back(avatar.id);
    }
    return ids;
}

void AddUserRoutes(Router& router) {
    router.Post("/v1/users/login/jwt", Login);
    router.Post("/v1/users/social_login/jwt", SocialLogin);
    router.Post("/v1/users/refresh/jwt", Refresh);
    router.Get("/v1/users/me", Me);
    router.Add("DELETE", "/v1/users/me", DeleteMe);
    router.Post("/v1/users/move-jwt", MoveByAccessToken);
    router.Post("/v1/users/move-firebase", MoveByIdToken);
}

}  // namespace Sandbox
