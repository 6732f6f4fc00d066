#pragma once

#include "shell/editions/change_anim_in_timeline.h"
#include "shell/editions/slides_scroller_controller.h"

namespace Mirrorling {

/// What a change of slide does to the show. Content binds its methods to the events of the slide list.
class OstrelController final : public SceneComponent {
public:
    static void Describe(Type<OstrelController>& type);

    /// Far slides play the experience timeline, and close ones the idle.
    void StartDirectorOnChanged(Ref<Vorn::ostrel::SlideSettings> slide);
    void InvokeSettingsOnChanged(Ref<Vorn::ostrel::SlideSettings> slide) { slide->OnChanged(); }
    void InvokeCellOnChanged(Ref<ScrollCell> cell);

private:
    Ref<TimelineDirector> _directorExperience;
    Ref<TimelineDirector> _directorIdle;
    Ref<Vorn::ostrel::SlidesScrollerController> _slidesScroller;
    Ref<Vorn::ostrel::ChangeAnimInTimeline> _changeAnim;

    Vorn::ostrel::CameraPos _lastPos = Vorn::ostrel::CameraPos::Close;
};

}  // namespace Mirrorling
