#pragma once

#include "avatars/views/ar_events.h"
#include "engine/ar/ar_camera.h"

namespace Mirrorling {
class Button;
}

namespace Vorn::ARView {

class BasicLightEstimation;

/// Follows the floor in the middle of the screen while the avatar is hidden, and puts the avatar there on a tap.
class ARCursor final : public SceneComponent {
public:
    static void Describe(Type<ARCursor>& type);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override { OnPrevValues(); }

    void RepositionStart();
    void RepositionLogicToggle(bool on);
    void UpdateCursor();
    void CursorActivate(bool on);
    void PositionToCursor();
    void RepositionSet(Vec3 scale);
    void OnPrevValues();
    /// Grows with the distance, so that the cursor and a newly placed avatar always look the same size.
    Vec3 ScaleAtCursor() const;

    Ref<SceneObject> _cursorChildObject;
    Ref<ArCamera> _arRaycastManager;
    Ref<Camera> _arCamera;
    Ref<PoolTransformEvents> _transformEvents;
    Ref<PositionPoolEvent> _positionEvent;
    Ref<RotationPoolEvent> _rotationEvent;
    Ref<LookAtPoolEvent> _lookAtEvent;
    Ref<ScalePoolEvent> _scaleEvent;
    Ref<Button> _repositionButton, _placeButton;
    Ref<SceneObject> _scaleController;
    Ref<BasicLightEstimation> _lightEstimation;
    Ref<SceneObject> _cursorHint;

    bool _useCursor = true, _cursorTrack = true;
    Ref<SceneObject> _buttonObj;
};

/// Scales the placed avatar with a pinch.
class ScaleObjectByTouches final : public SceneComponent {
public:
    static void Describe(Type<ScaleObjectByTouches>& type);

private:
    void OnUpdate() override;

    Ref<ScalePoolEvent> scale;
    float initialDistance = 0;
    Vec3 initialScale;
};

}  // namespace Vorn::ARView
