// The backend's garment catalogue, the content delivery network and the content server.
#include <nlohmann/json.hpp>

#include "router.h"
#include "services/services.h"

namespace Sandbox {
namespace {

/// Every vendor is offered the same catalogue, but one must be named.
Path CatalogueFile(const World& world, const Request& request, const char* name) {
    if (request.Query("vendor").empty()) throw Refusal(422, "No vendor is named");
    return world.servedFolder / "catalogue" / name;
}

Json DefaultAvatars(const World& world, const Request& request) {
    // Only the "cache" list is used here, while AvatarCache sends the same file whole.
    return Json::parse(ReadFile(CatalogueFile(world, request, "avatars.json"))).at("cache");
}

Reply Garments(World& world, const Request& request) {
    request.Object();  // refuses any other body
    return FileReply(CatalogueFile(world, request, "clothes.json"));
}

Reply AvatarCache(World& world, const Request& request) {
    return FileReply(CatalogueFile(world, request, "avatars.json"));
}

Reply AvatarIds(World& world, const Request& request) {
    Json ids = Json::array();
    for (const Json& avatar : DefaultAvatars(world, request)) ids.push_back(avatar.at("aid"));
    return JsonReply(ids);
}

Reply GarmentsOfAvatar(World& world, const Request& request) {
    for (const Json& avatar : DefaultAvatars(world, request)) {
        // The argument is text, so an "aid" stored as a number would never equal it.
        if (avatar.at("aid") != request.argument) continue;
        Json garments = Json::array();
        // Wraps each bare id in an object: "clothes" of [7, 9] becomes [{"id": 7}, {"id": 9}].
        for (const Json& id : avatar.at("clothes")) garments.push_back({{"id", id}});
        return JsonReply(garments);
    }
    throw Refusal(404, "No such avatar");
}

/// A test's own files hide the built ones.
Reply StaticFile(World& world, const Request& request) {
    // The first root that has the file wins, so the order of this list is what lets a test's file
    // hide another.
    for (const Path& root : {world.stateFolder / "files", world.servedFolder / "cdn", world.servedFolder / "content"}) {
        std::error_code unreadable;
        const auto file = Below(root, request.argument);
        // With the error code, a path that can't be examined counts as absent and the next root is
        // tried, where the other overload would throw.
        if (file && is_regular_file(*file, unreadable)) return FileReply(*file);
    }
    throw Refusal(404, "No such file");
}

}  // namespace

void AddAssetRoutes(Router& router) {
    router.Post("/v2/assets/clothes/list", Garments);
    router.Post("/v2/assets/avatars/cache/get", AvatarCache);
    router.Post("/v2/assets/avatars/list", AvatarIds);
    router.Post("/v2/assets/avatars/clothes/list/{}", GarmentsOfAvatar);
}

void AddStaticFileRoutes(Router& router) {
    // This pattern fits every GET path with something after the first slash, and the first fitting
    // route wins, so it has to be registered after all other GET routes. It needs no lock, as
    // StaticFile uses only the world's folders and not its state.
    router.AddUnlocked("GET", "/{*}", StaticFile);
}

}  // namespace Sandbox
