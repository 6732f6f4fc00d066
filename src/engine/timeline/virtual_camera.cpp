/*
 * Each late update of a live view copies its lens and position to the camera and turns it towards
 * a smoothed aim.
 */
#include "engine/timeline/virtual_camera.h"

#include <cmath>

#include "core/clock.h"
#include "core/maths_coding.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {

MIRRORLING_REGISTER(VirtualCamera);

void VirtualCamera::Describe(Type<VirtualCamera>& type) {
    using Self = VirtualCamera;
    type.Field("camera", &Self::camera).Field("fieldOfView", &Self::fieldOfView).Field("live", &Self::live);
    type.Field("lookAt", &Self::lookAt).Field("lookOffset", &Self::lookOffset).Field("restingAim", &Self::restingAim);
    type.Field("damping", &Self::damping);
}

void VirtualCamera::SetLive(bool value) {
    live = value;
    // Without a stored aim, the next live spell starts right on its target.
    if (!live) _aim.reset();
}

void VirtualCamera::OnLateUpdate() {
    if (!live) return;
    const Vec3 wanted = lookAt ? lookAt->Position() + lookOffset : restingAim;
    // The old aim keeps a share of exp(-delta / damping): with damping 0.5, half a second leaves
    // 37% of the gap.
    _aim = _aim && damping > 0 ? Lerp(wanted, *_aim, std::exp(-Clock::Delta() / damping)) : wanted;

    camera->fieldOfView = fieldOfView;
    camera->GetTransform().SetPosition(GetTransform().Position());
    camera->GetTransform().LookAt(*_aim);
}

}  // namespace Mirrorling
