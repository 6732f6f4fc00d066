/*
 * Gives scenes access to the app's one AudioMixer: the volume is the mixer's own, and its samples
 * are passed on between OnEnable and OnDisable.
 */
#include "engine/audio/audio_listener.h"

#include "core/app_run.h"
#include "core/maths.h"
#include "engine/audio/audio_mixer.h"

namespace Mirrorling {

MIRRORLING_REGISTER(AudioListener);

float AudioListener::Volume() {
    return AppState<AudioMixer>().volume;
}

void AudioListener::SetVolume(float volume) {
    // Values outside 0 to 1 are clamped rather than refused.
    AppState<AudioMixer>().volume = Clamp01(volume);
}

void AudioListener::OnEnable() {
    AppState<AudioMixer>().onSamples.Add(this, &AudioListener::Hear);
}

void AudioListener::OnDisable() {
    AppState<AudioMixer>().onSamples.Remove(this, &AudioListener::Hear);
}

}  // namespace Mirrorling
