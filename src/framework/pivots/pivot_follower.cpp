/*
 * Applies the values of optional channels to the object's transform, first the last known ones and
 * then each new one. Scale and factor arrive separately but share one local scale, so either
 * handler reads the other channel's last value and sets the product. Their order of arrival
 * therefore doesn't matter.
 */
#include "framework/pivots/pivot_follower.h"

namespace Tessaro::Patterns::Components {

MIRRORLING_REGISTER(PivotFollower);

void PivotFollower::Describe(Type<PivotFollower>& type) {
    using Self = PivotFollower;
    type.Field("_transformEvents", &Self::_transformEvents).Field("_positionEvent", &Self::_positionEvent);
    type.Field("_rotationEvent", &Self::_rotationEvent).Field("_lookAtEvent", &Self::_lookAtEvent);
    type.Field("_scaleEvent", &Self::_scaleEvent).Field("_localScaleEvent", &Self::_localScaleEvent);
}

void PivotFollower::OnStart() {
    // Comes before the channels are read, so that a factor which a listener publishes during this
    // call is already picked up below.
    if (_transformEvents) _transformEvents->Invoke(&GetTransform());

    if (_positionEvent) MoveTo(_positionEvent->Last());
    if (_lookAtEvent) LookAt(_lookAtEvent->Last());
    // A scale of zero counts as not yet published; applying it would make the object vanish.
    if (LastScale() != Vec3(0)) ApplyScale(LastScale());
    if (LastFactor() > 0) ApplyFactor(LastFactor());

    if (_positionEvent) _positionEvent->OnEvent.Add(this, &PivotFollower::MoveTo);
    if (_rotationEvent) _rotationEvent->OnEvent.Add(this, &PivotFollower::TurnTo);
    if (_lookAtEvent) _lookAtEvent->OnEvent.Add(this, &PivotFollower::LookAt);
    if (_scaleEvent) _scaleEvent->OnEvent.Add(this, &PivotFollower::ApplyScale);
    if (_localScaleEvent) _localScaleEvent->OnEvent.Add(this, &PivotFollower::ApplyFactor);
}

void PivotFollower::MoveTo(Vec3 position) {
    GetTransform().SetPosition(position);
}

void PivotFollower::TurnTo(Quat rotation) {
    GetTransform().SetRotation(rotation);
}

void PivotFollower::LookAt(Vec3 point) {
    // The target is raised or lowered to the object's own height, which keeps the object upright.
    GetTransform().LookAt({point.x, GetTransform().Position().y, point.z});
}

void PivotFollower::ApplyScale(Vec3 scale) {
    // A missing factor counts as 1. A scale of 2 with a factor of 0.5 gives 1.
    GetTransform().SetLocalScale(scale * (LastFactor() == 0 ? 1 : LastFactor()));
}

void PivotFollower::ApplyFactor(float factor) {
    GetTransform().SetLocalScale((LastScale() == Vec3(0) ? Vec3(1) : LastScale()) * factor);
}

}  // namespace Tessaro::Patterns::Components
