/*
 * Registers the orbit view's small camera parts, which do their work once at start: one hands its
 * object to the camera event, another alters the projection matrix.
 */
#include "avatars/views/orbit_camera_parts.h"

#include "engine/render/camera.h"

namespace Vorn::OrbitView {

MIRRORLING_REGISTER(CameraTutorial);
MIRRORLING_REGISTER(FrustrumSet);
MIRRORLING_REGISTER(OrbitCameraComponentEvent);
MIRRORLING_REGISTER(OrbitCameraSwap);

void OrbitCameraSwap::Describe(Type<OrbitCameraSwap>& type) {
    type.Field("cameraEvent", &OrbitCameraSwap::cameraEvent);
}

void OrbitCameraSwap::OnStart() {
    cameraEvent->GetComponent(&GetObject());
}

void FrustrumSet::Describe(Type<FrustrumSet>& type) {
    type.Field("yShift", &FrustrumSet::yShift);
}

void FrustrumSet::OnStart() {
    const Ref<Camera> camera = GetComponent<Camera>();
    camera->ResetProjectionMatrix();
    Mat4 projection = camera->ProjectionMatrix();
    // Column 2, row 1 adds `yShift * z` to clip y. In a perspective projection the division by w =
    // -z turns this into the same shift at every depth: 0.2 moves the picture by -0.2.
    projection[2][1] = yShift;
    camera->SetProjectionMatrix(projection);
}

}  // namespace Vorn::OrbitView
