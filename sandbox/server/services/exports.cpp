// The backend's feedback endpoint, through which game exports are requested too, and its add-on computations.
#include <nlohmann/json.hpp>

#include "base/crypto.h"
#include "router.h"
#include "services/avatars.h"
#include "services/jobs.h"
#include "services/services.h"
#include "services/users.h"

namespace Sandbox {
namespace {

// Exports have no request of their own here: the feedback text asks for them. With an avatar "a1",
// the text "{avatarId:a1,x}#export_GTAV" starts its export. The text is journalled before that
// test, so every accepted message is recorded, whether or not it names an avatar.
Reply Feedback(World& world, const Request& request) {
    const Account& account = Authenticate(world, request);
    const Json body = request.Object();
    const std::string text = body.at("feedback");
    world.journal.Append("feedback", {{"name", body.at("name").get<std::string>()},
                                      {"email", body.at("email").get<std::string>()},
                                      {"feedback", text},
                                      {"user_id", account.id}});
    for (Avatar& avatar : world.state.avatars) {
        // The comma after the id ends it, so a text about "a12" does not match avatar "a1". An
        // avatar of another account never matches, and the caller still gets the empty reply.
        const bool named = avatar.accountId == account.id && text.starts_with("{avatarId:" + avatar.id + ",");
        if (named && text.ends_with("#export_GTAV")) avatar.gameExport = StartJob(world);
    }
    return EmptyObjectReply();
}

Reply RestartGameExport(World& world, const Request& request) {
    Avatar& avatar = OwnAvatar(world, request, request.argument);
    // A new job replaces the old one, so an export that is still running starts over from now.
    avatar.gameExport = StartJob(world);
    return JsonReply({{"scan_id", avatar.scanId},
                      {"status", Status::Queued},
                      {"type", "game_export"},
                      {"created_at", Timestamp(world.Now())},
                      {"metadata", {{"game_name", "gta"}, {"url", ""}}}});
}

Reply ComputeAddon(World& world, const Request& request) {
    const Avatar& avatar = OwnAvatar(world, request, request.Query("avatar_id"));
    if (world.state.scans.at(avatar.scanId).status != Status::Ready) throw Refusal(409, "The avatar is not ready");
    const std::string processId = RandomUuid();
    // Each request gets an entry under a new id, even for the same avatar, and ResultUrl is
    // content once one of them is ready.
    world.state.addons[processId] = {.avatarId = avatar.id, .job = StartJob(world)};
    return JsonReply(processId);
}

Reply AddonStatus(World& world, const Request& request) {
    Authenticate(world, request);
    Addon& addon = Find(world.state.addons, request.Query("id"));
    OwnAvatar(world, request, addon.avatarId);
    // The poll may finish the job and change the status through this same reference, so the status
    // is read only afterwards.
    CountPoll(world, addon.job);
    return JsonReply(addon.status);
}

}  // namespace

void AddExportRoutes(Router& router) {
    router.Post("/v1/feedback", Feedback);
    router.Post("/v2/user_avatars/games/gta/restart/{}", RestartGameExport);
    router.Post("/v2/user_avatars/compute_addon", ComputeAddon);
    router.Post("/v2/user_avatars/compute_addon_status", AddonStatus);
}

}  // namespace Sandbox
