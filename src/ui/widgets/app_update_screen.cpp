/*
 * Fetches the remote configuration at the start to put the required version into a label, and
 * independently opens the app's store page on request. The two paths share no state, so the store
 * can be opened before the fetch ends or after it failed.
 */
#include "ui/widgets/app_update_screen.h"

#include "core/app_info.h"
#include "core/app_run.h"
#include "core/log.h"
#include "platform/device/url_opener.h"
#include "platform/remote_config/remote_config.h"

namespace Mirrorling {

MIRRORLING_REGISTER(AppUpdateScreen);

void AppUpdateScreen::Describe(Type<AppUpdateScreen>& type) {
    type.Field("_versionLabel", &AppUpdateScreen::_versionLabel).Method("GoToStore", &AppUpdateScreen::GoToStore);
    type.Field("onNoStore", &AppUpdateScreen::onNoStore);
}

Routine<> AppUpdateScreen::ShowVersion() {
    RemoteConfig& config = Service<RemoteConfig>();
    try {
        co_await config.FetchAndActivate();
    } catch (const std::exception&) {
        co_return;  // The screen makes sense without the number.
    }
    // The label is optional; without one the configuration is still fetched.
    if (!_versionLabel) co_return;
    _versionLabel->SetText("New version " + config.GetString("MinimalVersion") + " is available for download.");
}

void AppUpdateScreen::GoToStore() {
    const std::string link = std::string("market://details?id=") + AppInfo::kIdentifier;
    Log::Message("App update: open {}", link);
    // Content can react through this event when the market link can't be opened.
    if (!Service<UrlOpener>().Open(link)) onNoStore.Invoke();
}

}  // namespace Mirrorling
