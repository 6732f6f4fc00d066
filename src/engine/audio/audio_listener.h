#pragma once

#include <span>

#include "core/callback_list.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {

/// The scene's ear. Sound has no place in space, so every listener hears the same mix.
class AudioListener final : public SceneComponent {
public:
    /// The app's overall volume, from 0 to 1. Recordings follow it too.
    static float Volume();
    static void SetVolume(float volume);

    /// What was heard in this frame, silence included: interleaved, at the rate and channels of the `AudioOutput`.
    CallbackList<std::span<const float>> onSamples;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Hear(std::span<const float> samples) { onSamples(samples); }
};

}  // namespace Mirrorling
