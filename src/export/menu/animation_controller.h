#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "framework/events/component_event.h"

namespace Vorn::GamesExport {

/// Has the shown avatar play a clip of the export screen's own, for as long as that screen is open.
class AnimationController final : public SceneComponent {
public:
    static void Describe(Type<AnimationController>& type);

private:
    struct Override {
        Ref<Animator> animator;
        Ref<RuntimeAnimatorController> ours, before;
    };

    void OnStart() override;
    void OnDestroy() override { Restore(); }
    void Apply(Ref<Animator> animator);
    void Restore();

    Ref<ComponentEvent<Animator>> avatarOverrideControllerEvent;
    Ref<AnimationClip> clip;

    Override _override;
};

}  // namespace Vorn::GamesExport
