#pragma once

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "framework/events/channels.h"

namespace Vorn::Experiences {

/// Any channel that carries the animator on the rig of the shown avatar.
using AnimatorChannel = ComponentEvent<Animator>;
/// Any two-state channel of avatar or garment objects.
using TransformChannel = TwoStateEvents<Ref<Transform>>;

/// The class of such channels in the registries of downloadable content.
class AnimatorComponentEvent final : public AnimatorChannel {};

/// The channel's last animator while its avatar is shown; null otherwise.
Animator* ShownAnimator(const AnimatorChannel& channel);

}  // namespace Vorn::Experiences
