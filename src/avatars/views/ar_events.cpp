/*
 * Registers the pool and camera channels, and at start publishes the camera found beside
 * `ArCameraSwap` on the same object.
 */
#include "avatars/views/ar_events.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace Vorn::ARView {

MIRRORLING_REGISTER(PoolTransformEvents);
MIRRORLING_REGISTER(PositionPoolEvent);
MIRRORLING_REGISTER(RotationPoolEvent);
MIRRORLING_REGISTER(LookAtPoolEvent);
MIRRORLING_REGISTER(ScalePoolEvent);
MIRRORLING_REGISTER(ArCameraComponentEvent);
MIRRORLING_REGISTER(ArCameraSwap);

void ArCameraSwap::Describe(Type<ArCameraSwap>& type) {
    type.Field("cameraEvent", &ArCameraSwap::cameraEvent);
}

void ArCameraSwap::OnStart() {
    // The camera is looked up once, so it must be on the object by then.
    cameraEvent->Invoke(GetComponent<Camera>());
}

}  // namespace Vorn::ARView
