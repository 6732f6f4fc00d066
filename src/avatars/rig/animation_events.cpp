/*
 * Registers the channels for the picked animation and the avatar's animator.
 */
#include "avatars/rig/animation_events.h"

namespace Mirrorling {

MIRRORLING_REGISTER(AnimationObjectEvent);
MIRRORLING_REGISTER(AnimatorComponentEvent);

}  // namespace Mirrorling
