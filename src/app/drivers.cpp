/*
 * Puts a concrete driver behind each interface that reaches outside the app, then starts the
 * systems that work on top. The settings must be loaded and the folders provided before this runs,
 * because addresses, file paths and the window's scale come from them. Devices go first, then
 * services, then systems. The headless option changes the window, cameras, sound and share folder;
 * the other drivers are the same in both kinds of run.
 */
#include "app/drivers.h"

#include <cstdlib>

#include "app/app.h"
#include "core/settings.h"
#include "engine/remote/remote_content_system.h"
#include "engine/render/render_system.h"
#include "experiences/sharing/window/window_share_sheet.h"
#include "framework/config/pre_build_settings.h"
#include "platform/analytics/http/http_analytics_client.h"
#include "platform/ar/simulated/simulated_room.h"
#include "platform/audio/sdl/sdl_audio_output.h"
#include "platform/device/desktop/desktop_devices.h"
#include "platform/device/store_review.h"
#include "platform/http/curl/curl_http_client.h"
#include "platform/identity/rest/rest_identity_client.h"
#include "platform/input/input.h"
#include "platform/links/http/http_dynamic_links.h"
#include "platform/push/http/http_push_client.h"
#include "platform/remote_config/http/http_remote_config.h"
#include "platform/window/sdl/sdl_window.h"
#include "scan/camera/camera_choice.h"

namespace Mirrorling {
namespace {

void InstallDevices(const AppOptions& options) {
    SdlWindow::Options window{.offscreen = options.headless};
    // Multiplies the window's default size in both directions: a scale of 2 doubles width and
    // height, and without the setting the size stays as it is.
    window.size = Vec2(window.size) * static_cast<float>(Settings::Current().Number("window.scale", 1));
    // The type argument files the driver under its interface, which is the type that other code
    // asks for. Without it, the driver would be filed under its concrete class.
    Provide<Window>(std::make_unique<SdlWindow>(window));
    Provide<Clipboard>(std::make_unique<SdlClipboard>());
    Provide<UrlOpener>(std::make_unique<SdlUrlOpener>());
    Provide<Haptics>(std::make_unique<AbsentHaptics>());
    Provide<ArSession>(std::make_unique<SimulatedRoom>(AppState<Input>()));
    Provide<StoreReview>(std::make_unique<AbsentStoreReview>());
    Provide<Gyroscope>(std::make_unique<AbsentGyroscope>());
    Provide<Cameras>(ChooseCameras(!options.headless));
    // A headless run gets no audio output at all, unlike haptics, the gyroscope and store review,
    // which have an absent driver in every run.
    if (!options.headless) Provide<AudioOutput>(std::make_unique<SdlAudioOutput>());
}

void InstallServices(const AppOptions& options) {
    Provide<HttpClient>(std::make_unique<CurlHttpClient>(Settings::Current().Text("tls.caFile")));
    Provide(std::make_unique<RemoteContentSystem>(PreBuildSettings::MainCatalogUrl()));
    Provide<PushClient>(std::make_unique<HttpPushClient>(Settings::Current().Text("push.url")));
    // Events that are still unsent have their file in the data folder, so this needs the folders
    // that the app provided earlier.
    Provide<AnalyticsClient>(std::make_unique<HttpAnalyticsClient>(
        Settings::Current().Text("analytics.url"), Folders::Current().data + "/unsent_analytics.jsonl"));
    Provide<DynamicLinks>(std::make_unique<HttpDynamicLinks>(options.links));
    Provide<RemoteConfig>(std::make_unique<HttpRemoteConfig>());
    Provide<IdentityClient>(std::make_unique<RestIdentityClient>(Folders::Current().data + "/identity.json"));
}

// The setting wins. Otherwise it is `Downloads` in the home folder, or in the data folder when
// HOME is unset or the run is headless, which keeps such a run out of the user's own downloads. A
// headless run with its data in `/tmp/run` shares to `/tmp/run/Downloads`.
std::string DownloadsFolder(const AppOptions& options) {
    const char* home = options.headless ? nullptr : std::getenv("HOME");
    return Settings::Current().Text("share.folder", (home ? home : options.dataFolder) + "/Downloads");
}

void StartSystems(const AppOptions& options) {
    // The result is dropped on purpose: asking for the state is what creates the system.
    AppState<RenderSystem>();
    Provide<ShareSheet>(std::make_unique<WindowShareSheet>(DownloadsFolder(options)));
}

}  // namespace

void InstallDrivers(const AppOptions& options) {
    InstallDevices(options);
    InstallServices(options);
    StartSystems(options);
}

}  // namespace Mirrorling
