#pragma once

#include "core/callback_list.h"
#include "engine/scene/scene_component.h"
#include "platform/ar/ar_session.h"

namespace Mirrorling {

class Camera;

/// Which part of a plane a ray may hit.
enum class PlaneExtent { WithinPolygon, WithinBounds };

struct ArHit {
    Pose pose;
    PlaneAlignment alignment;
    float distance;
};

/// Makes the camera on its object follow the device and show the device's picture, while it is enabled.
class ArCamera final : public SceneComponent {
public:
    /// The detected planes under a point of the screen, nearest first. `hits` is replaced only when there are any.
    bool Raycast(Vec2 screenPoint, std::vector<ArHit>& hits, PlaneExtent extent) const;

    CallbackList<LightEstimate> onFrame;

private:
    void OnEnable() override;
    void OnUpdate() override;

    Ref<Camera> _camera;
};

}  // namespace Mirrorling
