/*
 * Turns three event templates into named classes for the animator, one for the component and two
 * for handles to it.
 */
#pragma once

#include "framework/events/channels.h"
#include "ui/animation/tes_animator.h"

namespace Tessaro::Animations {

class TesAnimatorComponentEvent : public ComponentEvent<TesAnimator> {};
class TesAnimatorObjectEvent : public ObjectEvent<Ref<TesAnimator>> {};
class TesAnimatorTwoStateEvent : public TwoStateEvents<Ref<TesAnimator>> {};

}  // namespace Tessaro::Animations
