#include "avatars/avatar_events.h"

namespace Vorn::Avatars::Events {

MIRRORLING_REGISTER(AvatarTransformApplyEvent);
MIRRORLING_REGISTER(AvatarTransformCreatedEvent);
MIRRORLING_REGISTER(AvatarTransformLoadEvent);
MIRRORLING_REGISTER(AvatarTransformSelectEvent);
MIRRORLING_REGISTER(PoolCreateTransformEvent);

}  // namespace Vorn::Avatars::Events
