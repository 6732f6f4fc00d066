#pragma once

#include <optional>

#include "core/maths.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {

class Camera;

/// A point of view. While it is live, its camera stands where it stands and faces its look-at target.
class VirtualCamera final : public SceneComponent {
public:
    static void Describe(Type<VirtualCamera>& type);

    /// Without one it faces `restingAim`.
    Transform* LookAt() const { return lookAt; }
    void SetLookAt(Transform* target) { lookAt = target; }
    void SetLive(bool value);

    float fieldOfView = 40;  ///< Vertical.

private:
    void OnLateUpdate() override;

    Ref<Camera> camera;
    Ref<Transform> lookAt;
    Vec3 lookOffset;  // in the world, from the target
    Vec3 restingAim{0, 1, 0};
    float damping = 0.5f;  // seconds by which the aim trails the target, so that a dancer doesn't shake the picture
    bool live = false;

    std::optional<Vec3> _aim;
};

}  // namespace Mirrorling
