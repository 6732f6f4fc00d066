/*
 * Stands in for the computing of avatars: each scan is tied to a ready-made sample person, whose
 * files are served as its results. ResultUrl signs a key made of the scan's id and a file name,
 * and ResultFile later turns that id back into the sample's folder. The list of people is read
 * from disk at each call, so nothing is cached here.
 */
#include "services/samples.h"

#include <nlohmann/json.hpp>

#include "services/object_store.h"

namespace Sandbox {
namespace {

constexpr std::string_view ResultPrefix = "results/";

Json People(const World& world) {
    const Path list = world.servedFolder / "people" / "people.json";
    return exists(list) ? Json::parse(ReadFile(list)) : Json::array();
}

/// The format that exists only after the add-on has been computed.
bool IsAddon(const std::string& format) {
    return format == "glb_body_without_face_blendshapes";
}

bool HasAddon(const World& world, const Scan& scan) {
    // Add-ons belong to avatars, not scans, so the way leads through the avatar; a scan without
    // one has no add-on.
    const auto avatar = std::ranges::find(world.state.avatars, scan.id, &Avatar::scanId);
    return avatar != world.state.avatars.end() && std::ranges::any_of(world.state.addons, [&](const auto& entry) {
               return entry.second.avatarId == avatar->id && entry.second.status == Status::Ready;
           });
}

}  // namespace

std::vector<std::string> SampleIds(const World& world) {
    std::vector<std::string> ids;
    for (const Json& person : People(world)) ids.push_back(person.at("id"));
    return ids;
}

std::string ResultUrl(const World& world, const Scan& scan, const std::string& format) {
    if (scan.status != Status::Ready) throw Refusal(404, "The avatar has not been computed");
    if (IsAddon(format) && !HasAddon(world, scan)) throw Refusal(404, "The add-on has not been computed");
    for (const Json& person : People(world)) {
        if (person.at("id") != scan.sample) continue;
        // The preview is named on the person itself, the other formats under "files". An unknown
        // format gives an empty name and ends in the 404 below.
        const std::string file = (format == "preview" ? person : person.at("files")).value(format, "");
        if (!file.empty()) return SignedUrl(world, "GET", std::string(ResultPrefix) + scan.id + "/" + file);
    }
    throw Refusal(404, "No such format");
}

std::optional<Path> ResultFile(const World& world, const std::string& key) {
    if (!key.starts_with(ResultPrefix)) return std::nullopt;
    // For "results/42/body.glb" the rest is "42/body.glb": scan "42", file "body.glb". Once the
    // scan is deleted, its URLs stop working.
    const std::string rest = key.substr(ResultPrefix.size());
    const size_t slash = rest.find('/');
    const Scan& scan = Find(world.state.scans, rest.substr(0, slash));
    return Below(world.servedFolder / "people" / scan.sample, rest.substr(slash + 1));
}

}  // namespace Sandbox
