// The backend's user avatars.
#include "services/avatars.h"

#include <nlohmann/json.hpp>

#include "base/crypto.h"
#include "router.h"
#include "services/jobs.h"
#include "services/object_store.h"
#include "services/samples.h"
#include "services/scans.h"
#include "services/services.h"
#include "services/users.h"

namespace Sandbox {
namespace {

// The request's argument is an avatar's id, not a scan's. OwnAvatar authenticates the caller and
// checks the owner before the scan is reached. The lookup relies on each avatar having a scan,
// which AddAvatar and RemoveScan keep true.
Scan& OwnScan(World& world, const Request& request) {
    return world.state.scans.at(OwnAvatar(world, request, request.argument).scanId);
}

// Grants are stored under the hash of their token, so the bearer token is hashed for the lookup.
// An unknown token gives 401, a known one that doesn't list this avatar 403. A grant without
// avatar ids, which ConstantToken makes for an empty body, therefore opens no scan here.
Scan& SharedScan(World& world, const Request& request) {
    const auto grant = world.state.grants.find(Sha256(request.Bearer()));
    if (grant == world.state.grants.end()) throw Refusal(401, "Not authenticated");
    if (!grant->second.avatarIds.contains(request.argument)) throw Refusal(403, "The token is not for this avatar");
    // The grant may outlive the avatar; FindAvatar then answers 404.
    return world.state.scans.at(FindAvatar(world, request.argument).scanId);
}

Reply Init(World& world, const Request& request) {
    const Account& account = Authenticate(world, request);
    // Read before the avatar is added, so that a body it refuses leaves nothing behind.
    const ScanInit init = ReadScanInit(request);
    Avatar& avatar = AddAvatar(world, account.id);
    avatar.deviceType = request.Query("device_type");
    avatar.deviceId = request.headers.Get("device-id");
    avatar.source = request.Query("source");
    init.ApplyTo(world.state.scans.at(avatar.scanId));
    return JsonReply(AvatarRecord(avatar));
}

Reply List(World& world, const Request& request) {
    const Account& account = Authenticate(world, request);
    Json list = Json::array();
    for (const Avatar& avatar : world.state.avatars) {
        if (avatar.accountId != account.id) continue;
        list.push_back({{"scan", ScanRecord(world.state.scans.at(avatar.scanId))}, {"avatar", AvatarRecord(avatar)}});
    }
    return JsonReply(list);
}

// ScanOf is the access rule: OwnScan for the signed-in owner, SharedScan for the holder of a
// granted token. Each finds the scan or throws, so the handler itself needs no check.
template <auto ScanOf>
Reply Record(World& world, const Request& request) {
    return JsonReply(ScanRecord(ScanOf(world, request)));
}

template <auto ScanOf>
Reply Model(World& world, const Request& request) {
    return JsonReply({{"url", ResultUrl(world, ScanOf(world, request), request.Query("format"))}});
}

Reply PollScan(World& world, const Request& request) {
    Scan& scan = OwnScan(world, request);
    // Record<OwnScan> gives the same record without this step; only a request to the scan route
    // counts as a poll of the job.
    CountPoll(world, scan.job);
    return JsonReply(ScanRecord(scan));
}

Reply Preview(World& world, const Request& request) {
    // The reply is a bare JSON string, while SharedPreview puts the URL in an object.
    return JsonReply(ResultUrl(world, OwnScan(world, request), "preview"));
}

Reply SharedPreview(World& world, const Request& request) {
    return JsonReply({{"url", ResultUrl(world, SharedScan(world, request), "preview")}});
}

/// Ids that are unknown, someone else's or not ready are left out of the reply.
Reply Previews(World& world, const Request& request) {
    const Account& account = Authenticate(world, request);
    // The set drops repeated ids. A missing field or a list of anything but texts throws, and the
    // router answers 422.
    const std::set<std::string> ids = request.Object().at("avatars_ids");
    // Starts as an object so that a reply without matches is {} and not null.
    Json urls = Json::object();
    for (const Avatar& avatar : world.state.avatars) {
        const Scan& scan = world.state.scans.at(avatar.scanId);
        if (avatar.accountId == account.id && ids.contains(avatar.id) && scan.status == Status::Ready) {
            urls[avatar.id] = ResultUrl(world, scan, "preview");
        }
    }
    return JsonReply(urls);
}

Reply GetByScan(World& world, const Request& request) {
    const Account& account = Authenticate(world, request);
    for (const Avatar& avatar : world.state.avatars) {
        if (avatar.accountId == account.id && avatar.scanId == request.argument) return JsonReply(AvatarRecord(avatar));
    }
    // A scan of another account gets the same answer as one that doesn't exist.
    throw Refusal(404, "No such avatar");
}

Reply Delete(World& world, const Request& request) {
    const Avatar& avatar = OwnAvatar(world, request, request.argument);
    // Noted first, because the avatar and its account id are gone once RemoveScan has run.
    NoteDeletion(world, "avatar", Find(world.state.accounts, avatar.accountId), {avatar.id});
    // RemoveScan erases the avatar that the reference above points to, so it must not be used
    // after this line.
    RemoveScan(world, OwnScan(world, request).id);
    return EmptyObjectReply();
}

/// The token is hexadecimal, since links and QR texts give "-", "&" and "=" a meaning.
Reply ConstantToken(World& world, const Request& request) {
    Grant grant{.accountId = Authenticate(world, request).id};
    // The signed text names its purpose first, which keeps it apart from the "link" texts that are
    // signed with the same secret. For account "u1" and avatar "a1" it is "grant", "u1" and "a1"
    // on three lines.
    std::string content = "grant\n" + grant.accountId;
    if (!request.body.empty()) {
        request.Object().at("avatars_ids").get_to(grant.avatarIds);
        if (grant.avatarIds.empty()) throw Refusal(422, "No avatar is named");
        // OwnAvatar throws for an id that isn't the caller's, so no grant is stored unless every
        // avatar belongs to the account.
        for (const std::string& id : grant.avatarIds) content += "\n" + OwnAvatar(world, request, id).id;
    }
    const std::string token = Sign(world.state.secret, content).substr(0, 40);
    // Only the hash goes into the state; the token itself appears in the reply alone.
    world.state.grants[Sha256(token)] = grant;
    return JsonReply(token);
}

}  // namespace

Avatar& AddAvatar(World& world, const std::string& accountId) {
    // The count is taken before the new avatar is added, so an account's first scan gets 0 and its
    // third gets 2.
    Scan& scan = AddScan(world, std::ranges::count(world.state.avatars, accountId, &Avatar::accountId));
    return world.state.avatars.emplace_back(Avatar{.id = RandomUuid(), .accountId = accountId, .scanId = scan.id});
}

Avatar& FindAvatar(World& world, const std::string& id) {
    const auto found = std::ranges::find(world.state.avatars, id, &Avatar::id);
    if (found == world.state.avatars.end()) throw Refusal(404, "No such avatar");
    return *found;
}

Avatar& OwnAvatar(World& world, const Request& request, const std::string& id) {
    const Account& account = Authenticate(world, request);
    Avatar& avatar = FindAvatar(world, id);
    // Answers as for an unknown id, so the caller doesn't learn that another account has this
    // avatar.
    if (avatar.accountId != account.id) throw Refusal(404, "No such avatar");
    return avatar;
}

// The id is taken by value because Delete passes the one inside the scan itself, and a reference
// to it would dangle after the erase.
void RemoveScan(World& world, std::string scanId) {
    State& state = world.state;
    // The object's key is stored in the scan, so the upload has to go before the scan does.
    RemoveObject(world, Find(state.scans, scanId).objectKey);
    state.scans.erase(scanId);
    const auto avatar = std::ranges::find(state.avatars, scanId, &Avatar::scanId);
    // A scan without an avatar is accepted, and then nothing is left to remove.
    if (avatar == state.avatars.end()) return;
    // Addons go before the avatar, because the comparison reads the id through the iterator that
    // the next line invalidates.
    std::erase_if(state.addons, [&](const auto& entry) { return entry.second.avatarId == avatar->id; });
    state.avatars.erase(avatar);
}

Json AvatarRecord(const Avatar& avatar) {
    return {{"id", avatar.id},
            {"user_id", avatar.accountId},
            {"scan_id", avatar.scanId},
            {"device_type", avatar.deviceType},
            {"device_id", avatar.deviceId},
            {"source", avatar.source},
            {"purpose", ""}};
}

void AddAvatarRoutes(Router& router) {
    router.Post("/v2/user_avatars/init", Init);
    router.Post("/v2/user_avatars/scans/list", List);
    router.Post("/v2/user_avatars/get/{}", Record<OwnScan>);
    router.Post("/v2/user_avatars/get_with_token/{}", Record<SharedScan>);
    router.Post("/v2/user_avatars/get_by_scan/{}", GetByScan);
    router.Post("/v2/user_avatars/scan/{}", PollScan);
    router.Post("/v2/user_avatars/model/{}", Model<OwnScan>);
    router.Post("/v2/user_avatars/model_with_token/{}", Model<SharedScan>);
    router.Post("/v2/user_avatars/preview/{}", Preview);
    router.Post("/v2/user_avatars/preview_with_token/{}", SharedPreview);
    router.Post("/v2/user_avatars/preview_many", Previews);
    router.Post("/v2/user_avatars/delete/{}", Delete);
    router.Post("/v2/user_avatars/gen_const_token", ConstantToken);
}

}  // namespace Sandbox
