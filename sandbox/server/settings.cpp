/*
 * Describes the sandbox to the app as JSON text, computed anew at each call from the world's
 * state. The addresses follow from the port and the keys from the secret, so both must be set
 * before the call.
 */
#include "settings.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

namespace Sandbox {

std::string AppSettings(const World& world, const Path& certificateFile) {
    // Since each entry is a pair that starts with a string, the JSON library makes this an object
    // and not an array. The dots are plain parts of flat keys and make no nested objects.
    const Json settings = {
        {"tls.caFile", certificateFile.string()},
        {"backend.host", world.Host()},
        // The same server under its other name, so that the Host header tells the two apart.
        {"backend.stagingHost", fmt::format("localhost:{}", world.state.port)},
        {"scan.accessToken", world.KeyFor(Key::Scans)},
        {"feedback.emailDomain", "users.mirrorling.example"},
        {"cdn.host", world.Host()},
        {"cdn.defaultAvatarUrl", world.Url("/")},
        {"content.host", world.Host()},
        {"identity.url", world.Url("/identity/v1")},
        {"identity.tokenUrl", world.Url("/identity/v1/token")},
        {"identity.apiKey", world.KeyFor(Key::Identity)},
        {"identity.appleProviderId", "apple.com"},
        {"remoteConfig.url", world.Url("/remote-config")},
        {"push.url", world.Url("/push")},
        {"analytics.url", world.Url("/analytics")},
        {"links.url", world.Url("/links")},
        {"links.host", world.Host()},
        {"links.webHost", "mirrorling.example"},
        {"links.appUrl", "https://mirrorling.example/app"},
        {"links.bundleId", "example.mirrorling.app"},
        {"links.appStoreId", "1000000000"},
        {"crash.dsn", fmt::format("https://{}@{}/1", world.KeyFor(Key::Crashes), world.Host())},
    };
    return settings.dump(4) + "\n";
}

}  // namespace Sandbox
