#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {

/// Plays one clip at a time while it is enabled.
class AudioSource final : public SceneComponent {
public:
    static void Describe(Type<AudioSource>& type);

    const Ref<AudioClip>& Clip() const { return clip; }
    /// Another clip than before stops what is playing.
    void SetClip(Ref<AudioClip> value);
    float Pitch() const { return pitch; }
    void SetPitch(float value) { pitch = value; }
    float Volume() const { return volume; }
    void SetVolume(float value) { volume = value; }
    void SetLoop(bool value) { loop = value; }

    /// From the start.
    void Play();
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }

private:
    friend class AudioMixer;

    void OnEnable() override;
    void OnDisable() override;
    void MixInto(std::span<float> samples);

    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnEnable = false;
    bool solo = false;  // while it plays, the other sources run on unheard

    bool _playing = false;
    double _position = 0;
};

}  // namespace Mirrorling
