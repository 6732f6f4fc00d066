#pragma once

#include <span>
#include <vector>

#include "core/callback_list.h"

namespace Mirrorling {

class AudioSource;

/// An `AppState`. Once a frame it mixes as much sound as the frame stands for, and hands it to the `AudioOutput`
/// if there is one.
class AudioMixer final : public Owner {
public:
    AudioMixer();

    float volume = 1;
    /// Every frame's mix, silence included, in the format of the `AudioOutput`.
    CallbackList<std::span<const float>> onSamples;

private:
    friend class AudioSource;

    void MixFrame();

    std::vector<Ref<AudioSource>> _sources;  ///< The enabled ones.
    std::vector<float> _samples;
    double _framesOwed = 0;
};

}  // namespace Mirrorling
