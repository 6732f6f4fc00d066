#pragma once

#include "framework/events/channels.h"

namespace Tessaro::Patterns::Components {

/// Places, turns and sizes its object by what its channels carry, each of which may be left out. At start it catches
/// up with their last values, except for the rotation.
class PivotFollower final : public SceneComponent {
public:
    static void Describe(Type<PivotFollower>& type);

private:
    void OnStart() override;
    void MoveTo(Vec3 position);
    void TurnTo(Quat rotation);
    /// Turns about the vertical axis only.
    void LookAt(Vec3 point);
    void ApplyScale(Vec3 scale);
    void ApplyFactor(float factor);
    Vec3 LastScale() const { return _scaleEvent ? _scaleEvent->Last() : Vec3(0); }
    float LastFactor() const { return _localScaleEvent ? _localScaleEvent->Last() : 0; }

    Ref<TransformComponentEvent> _transformEvents;
    Ref<Vector3ObjectEvent> _positionEvent;
    Ref<QuaternionObjectEvent> _rotationEvent;
    Ref<Vector3ObjectEvent> _lookAtEvent;
    Ref<Vector3ObjectEvent> _scaleEvent;
    Ref<FloatObjectEvent> _localScaleEvent;
};

}  // namespace Tessaro::Patterns::Components
