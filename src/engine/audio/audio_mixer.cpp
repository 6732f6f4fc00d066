/*
 * Mixes the enabled sources into one buffer per frame, applies the volume, then hands the result
 * to the output and the listeners.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>

#include "core/clock.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/runtime.h"
#include "platform/audio/audio_output.h"

namespace Mirrorling {

AudioMixer::AudioMixer() {
    Runtime::Current().On(Phase::Animation).Add(this, &AudioMixer::MixFrame);
}

void AudioMixer::MixFrame() {
    // The fraction of a frame is carried over, so rounding never adds up to drift: 735.5 owed
    // mixes 735 and keeps 0.5.
    _framesOwed += static_cast<double>(Clock::Delta()) * AudioOutput::kSampleRate;
    const auto frames = static_cast<size_t>(_framesOwed);
    _framesOwed -= static_cast<double>(frames);

    _samples.assign(frames * AudioOutput::kChannels, 0);
    for (const Ref<AudioSource>& source : _sources) {
        if (!source->solo) source->MixInto(_samples);
    }
    for (const Ref<AudioSource>& source : _sources) {
        if (!source->solo || !source->IsPlaying()) continue;
        // The others were mixed first so that their positions advance; now their sound is wiped.
        // Of several playing solo sources, the last is heard.
        std::ranges::fill(_samples, 0);
        source->MixInto(_samples);
    }
    for (float& sample : _samples) sample = std::clamp(sample * volume, -1.0f, 1.0f);

    if (AudioOutput* output = FindService<AudioOutput>()) output->Play(_samples);
    onSamples(_samples);
}

}  // namespace Mirrorling
