#pragma once

#include "avatars/rig/animation_settings.h"
#include "engine/animation/animator.h"
#include "framework/events/channels.h"

namespace Vorn::Animations::Events {

/// The catalogue animation that the user picked.
class AnimationObjectEvent : public ObjectEvent<Ref<AnimationSettings>> {};

}  // namespace Vorn::Animations::Events

namespace Mirrorling {

using Vorn::Animations::Events::AnimationObjectEvent;

/// The animator on the "Armature" of the shown avatar.
class AnimatorComponentEvent : public ComponentEvent<Animator> {};

}  // namespace Mirrorling
