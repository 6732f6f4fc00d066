/*
 * The delayed raise waits two frames and then runs the immediate one, so both end in the same pass
 * over this channel and the listed ones.
 */
#include "framework/events/main_camera_component_event.h"

#include "engine/render/camera.h"
#include "framework/tasks/tes_tasks.h"

namespace DataAssets {

MIRRORLING_REGISTER(MainCameraComponentEvent);

void MainCameraComponentEvent::Describe(Type<MainCameraComponentEvent>& type) {
    type.Extends<ComponentEvent<Camera>>().Field("events", &MainCameraComponentEvent::events);
    type.Method("Invoke", +[](MainCameraComponentEvent& self) { self.Invoke(); });
    type.Method("WaitCamera", &MainCameraComponentEvent::WaitCamera);
}

Routine<> MainCameraComponentEvent::Invoke() {
    co_await TesTasks::WaitFrames(2);
    WaitCamera();
}

void MainCameraComponentEvent::WaitCamera() {
    Invoke(Camera::Main());
    // `Camera::Main()` is called anew for each channel, so after a handler changes the main
    // camera, the later channels get the new one.
    for (const auto& channel : events) channel->Invoke(Camera::Main());
}

}  // namespace DataAssets
