/*
 * Fetches the remote configuration when the component is created, then compares versions and opens
 * the update screen if needed.
 */
#include "shell/glue/app_update_checker.h"

#include "core/app_info.h"
#include "core/app_run.h"
#include "core/log.h"
#include "platform/remote_config/remote_config.h"
#include "shell/glue/version.h"

namespace Mirrorling {
namespace {

constexpr double kCacheSeconds = 15 * 60;

}  // namespace

MIRRORLING_REGISTER(AppUpdateChecker);

void AppUpdateChecker::Describe(Type<AppUpdateChecker>& type) {
    type.Field("_screenplayDirector", &AppUpdateChecker::_screenplayDirector);
}

Routine<> AppUpdateChecker::Check() {
    const Version app(AppInfo::kVersion);
    RemoteConfig& config = Service<RemoteConfig>();
    co_await config.FetchAndActivate(kCacheSeconds);
    // A text without digits becomes 0.0.0, and no app version is below that, so nothing opens.
    const Version server(config.GetString("MinimalVersion"));
    Log::Message("App version: {}. Server version {}", app.ToString(), server.ToString());
    // Compares number by number, so 1.9.0 is older than 1.10.0.
    if (app < server) _screenplayDirector->Execute("appUpdate");
}

}  // namespace Mirrorling
