#pragma once

#include "avatars/rig/animation_events.h"
#include "ui/animation/tes_animator.h"

namespace Vorn::Animations {

/// Rigs the avatars as they are loaded, and plays the picked animation on the selected one.
class AnimationSystem final : public SceneComponent {
public:
    static void Describe(Type<AnimationSystem>& type);

    /// Does nothing for an avatar whose model is not there yet.
    Routine<> PrepareModel(Ref<Transform> model);
    void ChangeAnimator(Ref<Transform> selected);
    /// Requests may overlap; only the newest one's clip is applied.
    Routine<> PlayAnimation(Ref<AnimationSettings> settings);

private:
    void OnStart() override;
    void OnModelLoaded(Ref<Transform> model);

    Ref<Animator> CurrentAnimator() const { return animatorEvent->Last(); }
    void ReturnToPlace(const AnimationSettings& next);
    void ApplyClip(Ref<AnimationClip> clip);

    Ref<RuntimeAnimatorController> controller;
    Ref<AnimationClip> defaultIdle;
    Ref<TesAnimationGroup> returnRootAnimation;
    Ref<SceneObject> spiner;
    Ref<AnimatorComponentEvent> animatorEvent;
    Ref<AnimatorComponentEvent> animationControllerOverrideEvent;
    Ref<TwoStateEvents<Ref<Transform>>> avatarLoadEvents;
    Ref<TwoStateEvents<Ref<Transform>>> avatarSelectEvents;
    Ref<AnimationObjectEvent> animationSelectEvent;

    Ref<TesAnimator> _returnRootAnimator;
    int _current = -1;  ///< The id of the newest request.
};

}  // namespace Vorn::Animations
