/*
 * Sends the world pose of an object into event assets, where followers in other scenes can pick it
 * up. The base class decides when to publish, and the derived classes decide which values go out.
 * An event that is not set is skipped.
 */
#include "framework/pivots/pivot.h"

namespace Tessaro::Patterns::Components {

MIRRORLING_REGISTER(Pivot);
MIRRORLING_REGISTER(PivotLossyScaler);

void PosePublisher::Describe(Type<PosePublisher>& type) {
    type.Field("updateOn", &PosePublisher::updateOn).Method("UpdateTransform", &PosePublisher::UpdateTransform);
}

void PosePublisher::OnStart() {
    UpdateTransform();
    // The second publication carries a pose that was still changed during the first frame. Always
    // needs none, because OnUpdate repeats it anyway.
    if (updateOn == UpdateOptions::OnCall) PublishNextFrame();
}

void PosePublisher::OnUpdate() {
    if (updateOn == UpdateOptions::Always) UpdateTransform();
}

Routine<> PosePublisher::PublishNextFrame() {
    co_await NextFrame();
    UpdateTransform();
}

void Pivot::Describe(Type<Pivot>& type) {
    type.Extends<PosePublisher>();
    type.Field("positionEvent", &Pivot::positionEvent).Field("rotationEvent", &Pivot::rotationEvent);
}

void Pivot::UpdateTransform() {
    if (positionEvent) positionEvent->Invoke(GetTransform().Position());
    if (rotationEvent) rotationEvent->Invoke(GetTransform().Rotation());
}

void PivotLossyScaler::Describe(Type<PivotLossyScaler>& type) {
    type.Extends<PosePublisher>().Field("scaleEvent", &PivotLossyScaler::scaleEvent);
}

void PivotLossyScaler::UpdateTransform() {
    if (scaleEvent) scaleEvent->Invoke(GetTransform().LossyScale());
}

}  // namespace Tessaro::Patterns::Components
