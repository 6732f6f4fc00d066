/*
 * Takes a request to the first registered route whose method and pattern fit. Handle is the way
 * in: control requests must carry the control key and go straight to Dispatch, the others pass
 * through the world's faults and are noted in the journal. Dispatch turns exceptions into JSON
 * error replies, and Run puts the world's lock and the save around locked handlers.
 */
#include "router.h"

#include <nlohmann/json.hpp>

#include "base/crypto.h"
#include "services/jobs.h"

namespace Sandbox {
namespace {

/// What the pattern's open end takes, or nothing when the path does not fit. Decoding comes last, so that an encoded
/// "/" stays inside its segment.
std::optional<std::string> Match(std::string_view pattern, std::string_view path) {
    const size_t open = pattern.find('{');
    if (open == std::string_view::npos) return pattern == path ? std::optional<std::string>("") : std::nullopt;
    if (!path.starts_with(pattern.substr(0, open))) return std::nullopt;
    const std::string_view rest = path.substr(open);
    // For "/l/{}" and the path "/l/a/b" the rest is "a/b", which is refused for its slash; "{*}"
    // would take it. An empty rest fits neither.
    if (rest.empty() || (pattern.ends_with("{}") && rest.find('/') != std::string_view::npos)) return std::nullopt;
    return PercentDecode(rest);
}

Reply ErrorReply(int status, const char* reason) {
    return JsonReply({{"detail", reason}}, status);
}

}  // namespace

void Router::Add(std::string method, std::string pattern, Handler handler) {
    _routes.push_back({std::move(method), std::move(pattern), handler, true});
}

void Router::AddUnlocked(std::string method, std::string pattern, Handler handler) {
    _routes.push_back({std::move(method), std::move(pattern), handler, false});
}

Reply Router::Handle(Request& request) const {
    if (request.target.starts_with("/control/")) {
        if (!SameSecret(request.Bearer(), _world.KeyFor(Key::Control))) return ErrorReply(401, "Not authenticated");
        return Dispatch(request);
    }
    // The lock is taken further in, by Run, so a request stalled before it is dispatched doesn't
    // hold it and a control request can still release it.
    Reply reply = _world.faults.Apply(request, [&] { return Dispatch(request); });
    _world.journal.NoteRequest(request, reply);
    return reply;
}

Reply Router::Dispatch(Request& request) const {
    const std::string path = request.RawPath();
    for (const Route& route : _routes) {
        if (route.method != request.method) continue;
        const auto argument = Match(route.pattern, path);
        if (!argument) continue;
        request.argument = *argument;
        try {
            return Run(route, request);
        } catch (const Refusal& refusal) {
            return ErrorReply(refusal.status, refusal.what());
        } catch (const Json::exception& error) {
            // Json::exception is a std::exception too, so it must be caught first: a missing or
            // mistyped field is the caller's error, not a 500.
            return ErrorReply(422, error.what());
        } catch (const std::exception& error) {
            return ErrorReply(500, error.what());
        }
    }
    return ErrorReply(404, "No such endpoint");
}

Reply Router::Run(const Route& route, const Request& request) const {
    if (!route.locked) return route.handler(_world, request);
    const std::lock_guard lock(_world.mutex);
    AdvanceJobs(_world);
    Reply reply = route.handler(_world, request);
    // Skipped when the handler throws, so a handler should make its checks before it changes the
    // state.
    _world.Save();
    return reply;
}

}  // namespace Sandbox
