/*
 * Climbs from the last animator to its grandparent, the avatar, whose own active flag decides; a
 * missing link on the way gives null.
 */
#include "experiences/binding/avatar_channel.h"

namespace Vorn::Experiences {

MIRRORLING_REGISTER(AnimatorComponentEvent);

Animator* ShownAnimator(const AnimatorChannel& channel) {
    Animator* animator = channel.Last();
    const Transform* model = animator ? animator->GetTransform().Parent() : nullptr;
    const Transform* avatar = model ? model->Parent() : nullptr;
    return avatar && avatar->GetObject().IsActiveSelf() ? animator : nullptr;
}

}  // namespace Vorn::Experiences
