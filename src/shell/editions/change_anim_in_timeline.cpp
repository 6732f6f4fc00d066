/*
 * Swaps the first clip of a named animation track and restarts the timeline around the swap. The
 * track is looked up at the first change and then kept, together with the clip it held, so that
 * this clip can be put back later.
 */
#include "shell/editions/change_anim_in_timeline.h"

#include <stdexcept>

namespace Vorn::ostrel {
namespace {

constexpr std::size_t kFirstCue = 0;

}  // namespace

MIRRORLING_REGISTER(ChangeAnimInTimeline);

void ChangeAnimInTimeline::Describe(Type<ChangeAnimInTimeline>& type) {
    using Self = ChangeAnimInTimeline;
    type.Field("trackName", &Self::trackName).Field("_director", &Self::_director).Field("_events", &Self::_events);
}

void ChangeAnimInTimeline::ChangeAnimClip(const ContentReference& clip) {
    _director->Stop();
    // A second search would record a replaced clip as the timeline's own.
    if (!_track) FindFirstAnim();
    _track->SetClip(kFirstCue, clip);
    _director->Play();
}

void ChangeAnimInTimeline::ChangeToStartClip() {
    // Without a track nothing has been replaced yet, so there is nothing to put back.
    if (_track) _track->SetClip(kFirstCue, _startClip);
}

void ChangeAnimInTimeline::FindFirstAnim() {
    for (const Ref<TimelineTrack>& output : _director->GetTimeline().Outputs()) {
        const Ref<AnimationTrack> track = output.As<AnimationTrack>();
        if (!track || track->StreamName() != trackName) continue;
        // Read before the track is stored: if this throws, the component still counts as having no
        // track, and the next change searches again.
        _startClip = track->Clip(kFirstCue);
        _track = track;
        return;
    }
    throw std::runtime_error("The timeline has no animation track named " + trackName);
}

}  // namespace Vorn::ostrel
