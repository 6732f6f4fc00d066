/*
 * Subscribes at start to the created event, whose callback deactivates the component's own object.
 */
#include "avatars/selection/spiner_fabrication.h"

namespace Mirrorling {

MIRRORLING_REGISTER(SpinerFabrication);

void SpinerFabrication::Describe(Type<SpinerFabrication>& type) {
    type.Field("avatarConfigurationCreatedEvent", &SpinerFabrication::avatarConfigurationCreatedEvent);
}

void SpinerFabrication::OnStart() {
    // A repeat call leaves an already hidden object hidden.
    avatarConfigurationCreatedEvent->OnPrimaryEvent.Add(this, &SpinerFabrication::OnPrimaryEvent);
}

}  // namespace Mirrorling
