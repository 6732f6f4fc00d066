#pragma once

#include "framework/events/channels.h"

/// The avatar pool's channels. The AR view only publishes a placement; a `PivotFollower` on the pool applies it.
namespace Vorn::ARView {

class PoolTransformEvents final : public TransformComponentEvent {};
class PositionPoolEvent final : public Vector3ObjectEvent {};
class RotationPoolEvent final : public QuaternionObjectEvent {};
class LookAtPoolEvent final : public Vector3ObjectEvent {};
class ScalePoolEvent final : public Vector3ObjectEvent {};
class ArCameraComponentEvent final : public ComponentEvent<Camera> {};

/// Announces the camera on its object when it starts.
class ArCameraSwap final : public SceneComponent {
public:
    static void Describe(Type<ArCameraSwap>& type);

private:
    void OnStart() override;

    Ref<ArCameraComponentEvent> cameraEvent;
};

}  // namespace Vorn::ARView
