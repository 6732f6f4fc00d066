/*
 * Asks for the camera permission, reports a grant through an event and shows an optional object
 * after a refusal. Start and pause changes both lead into Request, and _hasPerm is the state that
 * ends the asking.
 */
#include "scan/recorder/request_camera_permission.h"

#include "core/app_run.h"
#include "core/log.h"
#include "platform/camera/cameras.h"
#include "platform/device/url_opener.h"

namespace Vorn::Recorder {

MIRRORLING_REGISTER(RequestCameraPermission);

bool OpenNativeAppSettings::OpenSettings() {
    // Stays false unless the call returns true, so a failed call and a missing page give the same
    // answer.
    bool opened = false;
    Log::Guard([&] { opened = Service<UrlOpener>().OpenAppSettings(); });
    if (!opened) Log::Warning("This system has no page of app permissions");
    return opened;
}

void RequestCameraPermission::Describe(Type<RequestCameraPermission>& type) {
    type.Field("onDone", &RequestCameraPermission::_OnDone)
        .Field("permissionNotGrant", &RequestCameraPermission::_permissionNotGrant);
    type.Method("Request", &RequestCameraPermission::Request)
        .Field("onNoSettings", &RequestCameraPermission::onNoSettings)
        .Method("OpenNativeSettings", &RequestCameraPermission::OpenNativeSettings);
}

Routine<> RequestCameraPermission::Request() {
    const bool granted = co_await Service<Cameras>().RequestPermission();
    // A phone pauses the app to ask, so two requests can be waiting for the same answer.
    if (_hasPerm) co_return;
    // Set before _OnDone runs, so a second waiting request returns above and the event fires once.
    _hasPerm = granted;
    if (_permissionNotGrant) _permissionNotGrant->SetActive(!granted);
    if (granted) {
        _OnDone();
    } else {
        Log::Error("User did not grant camera permissions");
    }
}

void RequestCameraPermission::OnAppPause(bool) {
    if (!_hasPerm) Request();
}

}  // namespace Vorn::Recorder
