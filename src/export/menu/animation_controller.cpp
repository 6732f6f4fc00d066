/*
 * Puts an override controller with the screen's clip in place of "Idle" on the animator that the
 * event names, and gives the animator its earlier controller back when the next one arrives or the
 * component is destroyed.
 */
#include "export/menu/animation_controller.h"

namespace Vorn::GamesExport {

MIRRORLING_REGISTER(AnimationController);

void AnimationController::Describe(Type<AnimationController>& type) {
    type.Field("avatarOverrideControllerEvent", &AnimationController::avatarOverrideControllerEvent);
    type.Field("clip", &AnimationController::clip);
}

void AnimationController::OnStart() {
    avatarOverrideControllerEvent->OnEvent.Add(this, &AnimationController::Apply);
    Apply(avatarOverrideControllerEvent->Last());
}

void AnimationController::Apply(Ref<Animator> animator) {
    // Undone first, as the same animator may come again and its override would otherwise be
    // wrapped in another.
    Restore();
    if (!animator || !animator->Controller()) return;
    const auto overriding = Create<AnimatorOverrideController>(*animator->Controller());
    overriding->SetClip("Idle", clip);
    _override = {animator, overriding, animator->Controller()};
    animator->SetController(overriding);
}

void AnimationController::Restore() {
    const auto [animator, ours, before] = std::exchange(_override, {});
    // A controller that something else has set since then is left in place.
    if (animator && animator->Controller() == ours) animator->SetController(before);
}

}  // namespace Vorn::GamesExport
