/*
 * Answers each animation event by playing a random music clip and giving a haptic tick. The
 * indices of clips not yet played in this round are kept in a list that shrinks with each play and
 * is refilled when it runs out.
 */
#include "shell/glue/play_animation_music.h"

#include <numeric>

#include "avatars/rig/animation_settings.h"
#include "core/app_run.h"
#include "engine/audio/audio_source.h"
#include "platform/device/haptics.h"

namespace Mirrorling {

MIRRORLING_REGISTER(PlayAnimationMusic);

void PlayAnimationMusic::Describe(Type<PlayAnimationMusic>& type) {
    using Self = PlayAnimationMusic;
    type.Field("_event", &Self::_event).Field("_clips", &Self::_clips).Field("_source", &Self::_source);
    type.Method("Stop", &Self::Stop);
}

void PlayAnimationMusic::OnStart() {
    _event->OnEvent.Add(this, &PlayAnimationMusic::Play);
    RefillTracks();
}

void PlayAnimationMusic::RefillTracks() {
    _trackIndex.resize(_clips.size());
    std::iota(_trackIndex.begin(), _trackIndex.end(), 0);
}

void PlayAnimationMusic::Play(const Ref<AnimationSettings>& settings) {
    // Id 0 means silence. The list is empty here only when there are no clips, and the draw below
    // needs at least one.
    if (settings->id == 0 || _trackIndex.empty()) return Stop();
    const auto picked = _trackIndex.begin() + std::uniform_int_distribution<int>(0, _trackIndex.size() - 1)(_random);
    _source->SetClip(_clips[*picked]);
    _source->Play();
    _trackIndex.erase(picked);
    // The new round holds the track just started as well, so it can come twice in a row across
    // rounds.
    if (_trackIndex.empty()) RefillTracks();
    Service<Haptics>().SelectionTick();
}

void PlayAnimationMusic::Stop() {
    _source->Stop();
}

}  // namespace Mirrorling
