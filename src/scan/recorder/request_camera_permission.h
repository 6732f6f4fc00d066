#pragma once

#include "core/task.h"
#include "engine/scene/engine_event.h"
#include "engine/scene/scene_object.h"

namespace Vorn::Recorder {

namespace OpenNativeAppSettings {

/// Opens the system's page of this app's permissions. Where there is none, that is logged and it answers false.
bool OpenSettings();

}  // namespace OpenNativeAppSettings

/// Asks for the camera when it starts. After a refusal it asks again whenever the user leaves the app or comes back.
class RequestCameraPermission final : public SceneComponent {
public:
    static void Describe(Type<RequestCameraPermission>& type);

    Routine<> Request();
    void OpenNativeSettings() {
        if (!OpenNativeAppSettings::OpenSettings()) onNoSettings.Invoke();
    }

private:
    void OnStart() override { Request(); }
    void OnAppPause(bool paused) override;

    EngineEvent<> _OnDone, onNoSettings;
    Ref<SceneObject> _permissionNotGrant;  // optional
    bool _hasPerm = false;
};

}  // namespace Vorn::Recorder
