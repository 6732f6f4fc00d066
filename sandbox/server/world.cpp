/*
 * Holds the state that the services share, loads it at the start and writes it back on Save. Keys
 * and tokens are computed from the state's secret, and times from its clock offset, so they keep
 * their meaning across runs as long as the state file does.
 */
#include "world.h"

#include <fmt/core.h>

#include <ctime>
#include <nlohmann/json.hpp>

#include "base/crypto.h"

namespace Sandbox {
namespace {

constexpr const char* StateFile = "state.json";
constexpr size_t KeyLength = 32;

}  // namespace

// The parameter hides the member of the same name and is read again below, so unlike
// `servedFolder` it must not be moved from.
World::World(Path stateFolder, Path servedFolder)
    : stateFolder(stateFolder), servedFolder(std::move(servedFolder)), journal(stateFolder / "journals") {
    if (!exists(stateFolder / StateFile)) {
        state.secret = RandomHex(KeyLength);
        return;
    }
    try {
        state = ReadState(ReadFile(stateFolder / StateFile));
    } catch (const Json::exception& error) {
        throw std::runtime_error(fmt::format("{} is damaged: {}", (stateFolder / StateFile).string(), error.what()));
    }
}

void World::Save() {
    std::string text = WriteState(state);
    // `_saved` starts out empty, so the first call writes even a state that was just loaded.
    if (text == _saved) return;
    WriteFile(stateFolder / StateFile, text);
    _saved = std::move(text);
}

Seconds World::Now() const {
    return std::time(nullptr) + state.clockOffset;
}

std::string World::Host() const {
    return fmt::format("127.0.0.1:{}", state.port);
}

std::string World::Url(const std::string& path) const {
    return "https://" + Host() + path;
}

std::string World::KeyFor(Key key) const {
    // The number of the enumerator is signed, so reordering Key changes the keys: Key::Scans signs
    // "key\n1".
    return Sign(state.secret, fmt::format("key\n{}", int(key))).substr(0, KeyLength);
}

void World::RequireKey(Key key, const std::string& offered) const {
    if (!SameSecret(offered, KeyFor(key))) throw Refusal(401, "Not authenticated");
}

std::string World::IssueToken(const std::string& audience, const std::string& subject, Seconds lifetime) const {
    // The random "jti" makes two tokens differ even when they are issued to one subject within the
    // same second.
    const Json claims = {
        {"aud", audience}, {"sub", subject}, {"iat", Now()}, {"exp", Now() + lifetime}, {"jti", RandomHex(8)}};
    return MakeJwt(state.secret, claims.dump());
}

std::string World::SubjectOf(const std::string& audience, const std::string& token) const {
    const auto text = ReadJwt(state.secret, token);
    if (!text) return "";
    const Json claims = Json::parse(*text);
    // A token is already expired in the second that "exp" names. Moving the clock offset forward
    // expires tokens too.
    const bool valid = claims.value("aud", "") == audience && claims.at("exp").get<Seconds>() > Now();
    return valid ? claims.value("sub", "") : "";
}

std::string Timestamp(Seconds time) {
    // Zero stands for a time not set. 86400 gives "1970-01-02T00:00:00Z".
    if (time == 0) return "";
    const std::time_t moment = time;
    std::tm parts;
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", gmtime_r(&moment, &parts));
    return text;
}

}  // namespace Sandbox
