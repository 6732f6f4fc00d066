/*
 * Keeps the playing state of one clip and leaves the timing to the mixer. While enabled, the
 * source is in the mixer's `_sources`, and each MixInto call advances `_position` until MixSound
 * reports the end.
 */
#include "engine/audio/audio_source.h"

#include "core/app_run.h"
#include "engine/audio/audio_mixer.h"

namespace Mirrorling {

MIRRORLING_REGISTER(AudioSource);

void AudioSource::Describe(Type<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip).Field("volume", &AudioSource::volume).Field("pitch", &AudioSource::pitch);
    type.Field("loop", &AudioSource::loop)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Field("solo", &AudioSource::solo);
    type.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
    type.Method("SetVolume", &AudioSource::SetVolume);
}

void AudioSource::SetClip(Ref<AudioClip> value) {
    // Setting the same clip again lets it play on.
    if (value.Get() != clip.Get()) Stop();
    clip = std::move(value);
}

void AudioSource::Play() {
    // Without a clip, or while disabled, Play leaves the source stopped.
    _playing = clip && IsActiveAndEnabled();
    _position = 0;
}

void AudioSource::OnEnable() {
    AppState<AudioMixer>()._sources.emplace_back(this);
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
    std::erase(AppState<AudioMixer>()._sources, this);
}

void AudioSource::MixInto(std::span<float> samples) {
    // The short circuit keeps a stopped source from being mixed or moved on.
    _playing = _playing && clip && MixSound(clip->GetSound(), {volume, pitch, loop}, _position, samples);
}

}  // namespace Mirrorling
