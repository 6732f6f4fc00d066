#pragma once

#include "ui/animation/tes_animator.h"

namespace Tessaro::Animations {

/// Plays its groups one after another.
class SequenceAnimator final : public SceneComponent {
public:
    static void Describe(Type<SequenceAnimator>& type);

    Routine<> Play();
    /// Also switches `loop` off for later plays.
    void Stop();

private:
    void OnStart() override;
    void OnDestroy() override { Stop(); }

    bool playOnStart = false;
    bool instantiateAnimations = true;
    bool loop = false;
    AnimationGroups animationGroups;

    bool _initialized = false;
    bool _playing = false;
    Ref<TesAnimationGroup> _current;
};

}  // namespace Tessaro::Animations
