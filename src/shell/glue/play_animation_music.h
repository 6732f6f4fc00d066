#pragma once

#include <random>

#include "avatars/rig/animation_events.h"

namespace Mirrorling {

class AudioClip;
class AudioSource;

/// Plays music with each picked animation: every track once, in random order, before any comes again.
class PlayAnimationMusic final : public SceneComponent {
public:
    static void Describe(Type<PlayAnimationMusic>& type);

    void Play(const Ref<AnimationSettings>& settings);
    void Stop();

private:
    void OnStart() override;
    void RefillTracks();

    Ref<Vorn::Animations::Events::AnimationObjectEvent> _event;
    std::vector<Ref<AudioClip>> _clips;
    Ref<AudioSource> _source;
    std::vector<int> _trackIndex;
    std::minstd_rand _random{std::random_device()()};
};

}  // namespace Mirrorling
