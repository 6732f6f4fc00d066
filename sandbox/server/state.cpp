/*
 * Converts the whole State to JSON text and back, with the field lists below deciding what is
 * kept. A member missing from its list is silently lost on restart, and as the member names are
 * the JSON keys, renaming one drops its stored value.
 */
#include "state.h"

#include <nlohmann/json.hpp>

namespace Sandbox {

// A field that an older file lacks takes its default.
#define STORED NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT
STORED(IdentityUser, id, email, passwordHash, providers)
STORED(Account, id, email, logins)
STORED(Job, running, startedAt, polls)
STORED(Scan, id, status, sample, vendorName, configName, callbackUrl, clothesId, objectKey, etag, createdAt,
       processedAt, job)
STORED(Avatar, id, accountId, scanId, deviceType, deviceId, source, gameExport, starter)
STORED(Addon, avatarId, status, job)
STORED(Grant, accountId, avatarIds)
STORED(PushMessage, data, title, body)
STORED(Device, accountId, inbox)
STORED(Pace, seconds, polls)
STORED(State, secret, port, clockOffset, pace, starterAvatars, remoteConfig, identityUsers, accounts, avatars, scans,
       addons, grants, devices, etags, shortLinks)
#undef STORED

std::string WriteState(const State& state) {
    // Invalid UTF-8 in a stored text is replaced instead of throwing, so one bad byte can't
    // prevent saving.
    return nlohmann::json(state).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

State ReadState(const std::string& text) {
    return nlohmann::json::parse(text).get<State>();
}

}  // namespace Sandbox
