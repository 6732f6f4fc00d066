#pragma once

#include <map>

#include "core/ordered_map.h"
#include "engine/scene/scene_component.h"
#include "engine/timeline/timeline.h"

namespace Mirrorling {

/// Plays a timeline over and over while it is enabled. A track without a binding rests.
class TimelineDirector final : public SceneComponent {
public:
    static void Describe(Type<TimelineDirector>& type);

    /// From the beginning, unless it is playing already.
    void Play() { SetEnabled(true); }
    void Stop() { SetEnabled(false); }

    Timeline& GetTimeline() const { return *timeline; }
    /// Null when there is none.
    Object* Binding(const TimelineTrack& track) const;
    /// Releases what the track was bound to before.
    void SetBinding(const TimelineTrack& track, Object* target);

private:
    void OnCreate() override;
    void OnEnable() override { _seconds = 0; }
    void OnUpdate() override;
    void OnDisable() override;

    Ref<Timeline> timeline;
    OrderedMap<std::string, Ref<SceneObject>> bindings;  // by stream name

    std::map<const TimelineTrack*, Ref<Object>> _targets;
    double _seconds = 0;
};

}  // namespace Mirrorling
