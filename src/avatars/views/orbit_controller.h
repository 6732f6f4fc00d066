#pragma once

#include "avatars/views/touch_rect_zone.h"
#include "engine/animation/animation_curve.h"

namespace Mirrorling {
struct Touch;
}

namespace Vorn::OrbitView {

/// Moves the camera on its object around a point. One finger turns it, two moving up or down together shift the point,
/// and a pinch zooms. Fingers only set targets, which the camera eases towards; its pitch stays as it was placed.
class OrbitController final : public SceneComponent {
public:
    static void Describe(Type<OrbitController>& type);

    /// The height that the camera looks at now.
    float TargetY() const { return targetPosition.y; }
    void TargetMoveY(float y);

private:
    void OnStart() override;
    void OnLateUpdate() override;

    void TurnTo(float yaw);
    void ShiftOrZoom(const Touch& first, const Touch& second);
    void ZoomTo(float distance);
    void Ease();

    Vec3 targetPosition;
    float targetYMinLimit = 0.2f, targetYMaxLimit = 1.5f;  // for `TargetMoveY`
    float startDistance = 5;
    float xSpeed = 120, ySpeed = 120, zoomSpeed = 0.8f;
    float falloffSpeed = 5;                 // a second
    float yMinLimit = -85, yMaxLimit = 85;  // for two fingers
    float distanceMin = 1, distanceMax = 3.5f;
    bool distanceControlTargetHeight = false;
    AnimationCurve distanceToTargetHeightCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    Ref<TouchRectZone> _touchRect;

    float _x = 0;  // yaw
    float _y = 0;  // the height that two fingers have set
    Quat _rotation;
    float _targetDistance = 0, _currentDistance = 0;
    Vec3 _targetTargetPosition;
    bool _isInZone = false;
};

}  // namespace Vorn::OrbitView
