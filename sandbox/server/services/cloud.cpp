// The small outside services: remote configuration, analytics, short links and crash reports.
#include <nlohmann/json.hpp>

#include "base/crypto.h"
#include "router.h"
#include "services/services.h"

namespace Sandbox {
namespace {

constexpr size_t ShortCodeLength = 12;

Reply RemoteConfig(World& world, const Request&) {
    Json values = {{"MinimalVersion", "1.0.0"}, {"cdn_path", world.Url()}};
    // Values set through the control API replace these defaults: a configured "MinimalVersion" of
    // "2.0.0" hides "1.0.0", and other keys are added.
    values.update(Json(world.state.remoteConfig));
    return JsonReply(values);
}

Reply LogEvent(World& world, const Request& request) {
    const Json body = request.Object();
    const std::string name = body.at("name");
    const Json parameters = body.value("parameters", Json::object());
    const auto isPlain = [](const Json& value) { return value.is_string() || value.is_number(); };
    // The object check comes before the values are looked at. Missing or empty parameters pass,
    // while a nested object, a boolean or a null is refused.
    if (name.empty() || !parameters.is_object() || !std::all_of(parameters.begin(), parameters.end(), isPlain)) {
        throw Refusal(422, "An event has a name, and parameters that are texts or numbers");
    }
    world.journal.Append("analytics", {{"name", name}, {"parameters", parameters}});
    return EmptyObjectReply();
}

Reply Shorten(World& world, const Request& request) {
    const Json body = request.Object();
    const std::string link = body.at("link");
    // Spaces and line breaks fail this test, which matters because Resolve puts the link in a
    // header. The unsigned parameter keeps bytes above 127 from reaching isgraph as negative
    // numbers.
    const bool printable = std::ranges::all_of(link, [](unsigned char c) { return std::isgraph(c); });
    if (!link.starts_with("https://") || !printable) throw Refusal(422, "The link must be an HTTPS URL");
    if (body.at("domainUriPrefix") != world.Url()) throw Refusal(422, "The prefix is not this service's");
    // The code is derived from the link and the secret, not drawn at random.
    const std::string code = Sign(world.state.secret, "link\n" + link).substr(0, ShortCodeLength);
    world.state.shortLinks[code] = link;
    return JsonReply({{"shortLink", world.Url("/l/" + code)}});
}

Reply Resolve(World& world, const Request& request) {
    const std::string& link = Find(world.state.shortLinks, request.argument);
    // A client that asks for JSON gets the link as data; all others are redirected to it.
    if (request.headers.Get("accept").starts_with("application/json")) return JsonReply({{"link", link}});
    return {.status = 302, .headers = {{"Location", link}}};
}

std::string CrashKey(const Request& request) {
    constexpr std::string_view label = "sentry_key=";
    const std::string header = request.headers.Get("x-sentry-auth");
    if (const size_t found = header.find(label); found != std::string::npos) {
        const size_t start = found + label.size();
        // "sentry_key=abc, sentry_client=x" gives "abc". Without a comma the length becomes very
        // large, and substr stops at the end of the header.
        return header.substr(start, header.find(',', start) - start);
    }
    // The bearer token and then the query are used only when the header has no key.
    return request.Bearer().empty() ? request.Query("sentry_key") : request.Bearer();
}

Reply StoreCrash(World& world, const Request& request) {
    // The key is checked before the body is parsed or anything is written.
    world.RequireKey(Key::Crashes, CrashKey(request));
    world.journal.Append("crashes", request.Object());
    return JsonReply({{"id", RandomHex(16)}});
}

}  // namespace

void AddCloudRoutes(Router& router) {
    router.Get("/remote-config", RemoteConfig);
    router.Post("/analytics", LogEvent);
    router.Post("/links", Shorten);
    router.Get("/l/{}", Resolve);
    // The final slash is part of the route, since a pattern without braces must equal the whole
    // path.
    router.Post("/api/1/store/", StoreCrash);
}

}  // namespace Sandbox
