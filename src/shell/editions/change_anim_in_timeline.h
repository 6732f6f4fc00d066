#pragma once

#include "engine/timeline/animation_track.h"
#include "engine/timeline/timeline_director.h"
#include "shell/editions/slide_settings.h"

namespace Vorn::ostrel {

/// Puts the clip of a tapped icon in place of the first clip of one track. The timeline is shared content, so its own
/// clip goes back when the component ends.
class ChangeAnimInTimeline final : public SceneComponent {
public:
    static void Describe(Type<ChangeAnimInTimeline>& type);

    /// Plays the timeline from its beginning. Throws when it has no such track, or that track no clip.
    void ChangeAnimClip(const ContentReference& clip);
    void ChangeToStartClip();

private:
    void OnStart() override { _events->OnChangeAnim.Add(this, &ChangeAnimInTimeline::ChangeAnimClip); }
    void OnDestroy() override { ChangeToStartClip(); }
    void FindFirstAnim();

    std::string trackName;
    Ref<TimelineDirector> _director;
    Ref<OSTRELEvents> _events;

    Ref<AnimationTrack> _track;
    ContentReference _startClip;
};

}  // namespace Vorn::ostrel
