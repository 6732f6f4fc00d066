// The control API, with which tests arrange the sandbox and read what it received. The router checks its token.
#include <nlohmann/json.hpp>

#include "router.h"
#include "services/avatars.h"
#include "services/identity.h"
#include "services/jobs.h"
#include "services/object_store.h"
#include "services/services.h"
#include "services/users.h"

namespace Sandbox {
namespace {

using Texts = std::map<std::string, std::string>;

Fault ReadFault(const Json& body) {
    static const std::map<std::string, Fault::Kind> kinds = {
        {"answer", Fault::Kind::Answer}, {"stall", Fault::Kind::Stall}, {"cut", Fault::Kind::Cut}};
    // Only "kind" must be given. A negative skip becomes 0, and a chance of 3 becomes 1; a field
    // of the wrong type throws, which the router answers with 422.
    Fault fault{.kind = Find(kinds, body.at("kind")),
                .match = body.value("match", ""),
                .method = body.value("method", ""),
                .reply = {.status = body.value("status", 500), .body = body.value("body", "")},
                .times = body.value("times", -1),
                .skip = std::max(body.value("skip", 0), 0),
                .chance = std::clamp(body.value("chance", 1.0), 0.0, 1.0)};
    // Without a seed 0 is used, so the same seed, or none, starts the generator in the same state
    // and a test with random faults can be repeated.
    std::seed_seq seed{body.value("seed", 0u)};
    fault.random.seed(seed);
    fault.reply.headers.merge(body.value("headers", Texts()));
    return fault;
}

Reply AddFault(World& world, const Request& request) {
    world.faults.Add(ReadFault(request.Object()));
    return EmptyObjectReply();
}

/// Lets the stalled requests go on: served ("serve"), or ended as a fault of that kind would end them.
Reply Release(World& world, const Request& request) {
    const Json body = request.Object();
    // Tested before ReadFault, which has no kind of that name.
    if (body.at("kind") == "serve") {
        world.faults.Release(std::nullopt);
    } else {
        Fault ending = ReadFault(body);
        // Checked before anything is released, so a refused request leaves the stalled ones
        // waiting.
        if (ending.kind == Fault::Kind::Stall) throw Refusal(422, "A release can't stall");
        world.faults.Release(std::move(ending));
    }
    return EmptyObjectReply();
}

Reply ClearFaults(World& world, const Request&) {
    world.faults.Clear();
    return EmptyObjectReply();
}

Reply Stalled(World& world, const Request&) {
    return JsonReply(world.faults.Stalled());
}

Reply Configure(World& world, const Request& request) {
    const Json body = request.Object();
    State& state = world.state;
    // A setting that isn't named keeps its value: {"jobPolls": 3} changes the polls and leaves the
    // seconds alone.
    state.pace = {body.value("jobSeconds", state.pace.seconds), body.value("jobPolls", state.pace.polls)};
    state.starterAvatars = body.value("starterAvatars", state.starterAvatars);
    // Adds or replaces single keys; those set earlier and not named here stay.
    for (const auto& [key, value] : body.value("remoteConfig", Texts())) state.remoteConfig[key] = value;
    return EmptyObjectReply();
}

Reply AdvanceClock(World& world, const Request& request) {
    // The offset adds up: 60 seconds sent twice move the clock by 120.
    world.state.clockOffset += request.Object().at("seconds").get<Seconds>();
    // The router has already advanced the jobs, but by the old time. This second pass ends those
    // that the new time makes due, so the caller sees them settled with the next request.
    AdvanceJobs(world);
    return EmptyObjectReply();
}

// Includes an access token, so that a test can act as the account without signing in. Avatars are
// listed in the order in which they were added.
Json Describe(const World& world, const Account& account) {
    Json avatars = Json::array();
    for (const Avatar& avatar : world.state.avatars) {
        if (avatar.accountId != account.id) continue;
        const Scan& scan = world.state.scans.at(avatar.scanId);
        avatars.push_back({{"id", avatar.id}, {"scanId", scan.id}, {"status", scan.status}, {"sample", scan.sample}});
    }
    return {{"id", account.id},
            {"email", account.email},
            {"accessToken", IssueAccessToken(world, account)},
            {"avatars", avatars}};
}

Reply Accounts(World& world, const Request&) {
    Json accounts = Json::array();
    for (const auto& [id, account] : world.state.accounts) accounts.push_back(Describe(world, account));
    return JsonReply(accounts);
}

Reply IdentityUsers(World& world, const Request&) {
    Json users = Json::array();
    for (const auto& [id, user] : world.state.identityUsers) {
        // A user counts as anonymous with neither a password nor a provider; the e-mail plays no
        // part in it.
        users.push_back(
            {{"id", id}, {"email", user.email}, {"anonymous", user.passwordHash.empty() && user.providers.empty()}});
    }
    return JsonReply(users);
}

Reply AddAccount(World& world, const Request& request) {
    const Json body = request.Object();
    // AccountOf takes the identity user that AddIdentityUser returns, and the reply has the shape
    // of one entry of the account list.
    return JsonReply(Describe(world, AccountOf(world, AddIdentityUser(world, body.at("email"), body.at("password")))));
}

Reply AddSampleAvatar(World& world, const Request& request) {
    const Json body = request.Object();
    const std::string status = body.value("status", Status::Ready);
    const std::string vendor = body.value("vendor", DefaultVendor);
    // Status, vendor and account are all read before the avatar is added, so a request that fails
    // on one of them adds nothing.
    const Account& account = Find(world.state.accounts, body.at("accountId"));
    Scan& scan = world.state.scans.at(AddAvatar(world, account.id).scanId);
    scan.status = status;
    scan.vendorName = vendor;
    if (status == Status::Ready) scan.processedAt = world.Now();
    // Only a scan that is still waiting or being processed gets a job to finish it. With any other
    // status it starts out without one.
    if (status == Status::Queued || status == Status::Processing) scan.job = StartJob(world);
    // AddAvatar appends and Describe keeps the order, so the last entry is the avatar just made.
    return JsonReply(Describe(world, account).at("avatars").back());
}

Reply SetScanStatus(World& world, const Request& request) {
    // The route is named after the scan, but its argument is the avatar's id.
    Scan& scan = world.state.scans.at(FindAvatar(world, request.argument).scanId);
    SettleScan(world, scan, request.Object().at("status"));
    return EmptyObjectReply();
}

Reply SetAddonStatus(World& world, const Request& request) {
    const std::string status = request.Object().at("status");
    const Avatar& avatar = FindAvatar(world, request.argument);
    for (auto& [id, addon] : world.state.addons) {
        // The whole addon is replaced, so fields other than these two fall back to their defaults.
        if (addon.avatarId == avatar.id) addon = {.avatarId = avatar.id, .status = status};
    }
    return EmptyObjectReply();
}

Reply PushToAll(World& world, const Request& request) {
    const Json body = request.Object();
    const PushMessage message{body.value("data", Texts()), body.value("title", ""), body.value("body", "")};
    // Each device known at this moment gets its own copy; one that registers later doesn't see the
    // message.
    for (auto& [hash, device] : world.state.devices) device.inbox.push_back(message);
    return EmptyObjectReply();
}

Reply Presign(World& world, const Request& request) {
    const std::string key = request.Object().at("key");
    // Both URLs are for the same key, so a test can upload an object and fetch it again.
    return JsonReply({{"upload", PresignUpload(world, key)}, {"downloadUrl", SignedUrl(world, "GET", key)}});
}

Reply PutFile(World& world, const Request& request) {
    // StaticFile looks in this folder first, so a PUT to /control/files/a/b.json makes GET
    // /a/b.json answer with this body.
    const auto file = Below(world.stateFolder / "files", request.argument);
    if (!file) throw Refusal(400, "Bad path");
    WriteFile(*file, request.body);
    return EmptyObjectReply();
}

Reply Requests(World& world, const Request&) {
    // The router notes a request once its reply exists, so a stalled one is missing until it ends.
    // Control requests are never listed.
    return JsonReply(world.journal.Requests());
}

Reply ForgetRequests(World& world, const Request&) {
    world.journal.ForgetRequests();
    return EmptyObjectReply();
}

Reply JournalEntries(World& world, const Request& request) {
    // The argument is a topic, such as "analytics" or "crashes", which LogEvent and StoreCrash
    // write.
    return JsonReply(world.journal.Entries(request.argument));
}

Reply IdentityAccount(World& world, const Request& request) {
    return JsonReply(AccountIdOfIdentityUser(world, request.argument));
}

/// The accounts that somebody who knows an e-mail and its password can sign in to.
Reply AccountsOfEmails(World& world, const Request&) {
    Json ids = Json::array();
    for (const auto& [id, user] : world.state.identityUsers) {
        // Anonymous users and those known only through a provider lack one of the two and are left
        // out.
        if (user.email.empty() || user.passwordHash.empty()) continue;
        // An identity user without an account gives an empty id, which must not get into the list.
        if (const std::string account = AccountIdOfIdentityUser(world, id); !account.empty()) ids.push_back(account);
    }
    return JsonReply(ids);
}

}  // namespace

// The "/control/" prefix is what makes Router::Handle ask for the control token, so a route
// registered here without it would go unchecked. All of these are locked routes: their handlers
// run with the world's lock held and the state is saved after them.
void AddControlRoutes(Router& router) {
    router.Post("/control/faults", AddFault);
    router.Add("DELETE", "/control/faults", ClearFaults);
    router.Post("/control/release", Release);
    router.Get("/control/stalled", Stalled);
    router.Post("/control/configure", Configure);
    router.Post("/control/clock", AdvanceClock);
    router.Get("/control/accounts", Accounts);
    router.Post("/control/accounts", AddAccount);
    router.Get("/control/identity-users", IdentityUsers);
    router.Post("/control/avatars", AddSampleAvatar);
    router.Post("/control/scan-status/{}", SetScanStatus);
    router.Post("/control/addon-status/{}", SetAddonStatus);
    router.Post("/control/push", PushToAll);
    router.Post("/control/presign", Presign);
    router.Add("PUT", "/control/files/{*}", PutFile);
    router.Get("/control/requests", Requests);
    router.Add("DELETE", "/control/requests", ForgetRequests);
    router.Get("/control/journals/{}", JournalEntries);
    router.Get("/control/identity-account/{}", IdentityAccount);
    router.Get("/control/email-accounts", AccountsOfEmails);
}

}  // namespace Sandbox
