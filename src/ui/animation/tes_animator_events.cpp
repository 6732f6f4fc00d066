/*
 * Registers the three event types of the animator under their own names.
 */
#include "ui/animation/tes_animator_events.h"

namespace Tessaro::Animations {

MIRRORLING_REGISTER(TesAnimatorComponentEvent);
MIRRORLING_REGISTER(TesAnimatorObjectEvent);
MIRRORLING_REGISTER(TesAnimatorTwoStateEvent);

}  // namespace Tessaro::Animations
