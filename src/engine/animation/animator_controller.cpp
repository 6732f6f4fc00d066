/*
 * Registers the controller types, describes their fields, and settles which clip a state plays
 * when an override stands in front of its controller.
 */
#include "engine/animation/animator_controller.h"

#include "engine/animation/animation_clip.h"

namespace Mirrorling {

MIRRORLING_REGISTER(AnimatorController);
MIRRORLING_REGISTER(AnimatorOverrideController);

void AnimatorState::Describe(Type<AnimatorState>& type) {
    type.Field("name", &AnimatorState::name).Field("clip", &AnimatorState::clip);
}

void AnimatorTransition::Describe(Type<AnimatorTransition>& type) {
    type.Field("trigger", &AnimatorTransition::trigger).Field("to", &AnimatorTransition::to);
    type.Field("duration", &AnimatorTransition::duration);
}

void AnimatorController::Describe(Type<AnimatorController>& type) {
    type.Field("states", &AnimatorController::states).Field("transitions", &AnimatorController::transitions);
}

void AnimatorOverrideController::Describe(Type<AnimatorOverrideController>& type) {
    type.Field("controller", &AnimatorOverrideController::controller);
    type.Field("clips", &AnimatorOverrideController::clips);
}

// Holds the root controller and a copy of the clips, so overrides never form a chain, and later
// changes to the other override's clips don't show here.
AnimatorOverrideController::AnimatorOverrideController(RuntimeAnimatorController& overridden)
    : controller(overridden.Root()) {
    if (const auto* other = dynamic_cast<const AnimatorOverrideController*>(&overridden)) clips = other->clips;
}

AnimationClip* AnimatorOverrideController::ClipOf(const AnimatorState& state) const {
    // Slots go by state name. A slot that is absent or holds null falls back to the state's own
    // clip.
    const Ref<AnimationClip>* replacement = clips.Find(state.name);
    return replacement && *replacement ? *replacement : state.clip;
}

}  // namespace Mirrorling
