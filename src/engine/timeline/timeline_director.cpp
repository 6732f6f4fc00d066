/*
 * Plays a timeline on the objects bound to its tracks. OnCreate prepares the tracks and resolves
 * bindings by stream name into _targets; OnUpdate then evaluates each bound track at one shared
 * playhead, and OnDisable releases the targets.
 */
#include "engine/timeline/timeline_director.h"

#include "core/clock.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {

MIRRORLING_REGISTER(TimelineDirector);

void TimelineDirector::Describe(Type<TimelineDirector>& type) {
    type.Field("timeline", &TimelineDirector::timeline).Field("bindings", &TimelineDirector::bindings);
}

Object* TimelineDirector::Binding(const TimelineTrack& track) const {
    const auto found = _targets.find(&track);
    return found == _targets.end() ? nullptr : found->second.Get();
}

void TimelineDirector::SetBinding(const TimelineTrack& track, Object* target) {
    // The former target is released before it is forgotten, as nothing would release it later.
    // Binding the same target again leaves it undisturbed.
    if (Object* former = Binding(track); former && former != target) track.Release(*former);
    _targets[&track] = target;
}

void TimelineDirector::OnCreate() {
    for (const Ref<TimelineTrack>& track : timeline->Outputs()) {
        track->Prepare();
        for (const auto& [stream, object] : bindings) {
            // If several bindings name the same stream, the last one with an object wins.
            if (stream == track->StreamName() && object) SetBinding(*track, track->TargetOn(*object));
        }
    }
}

void TimelineDirector::OnUpdate() {
    const Playhead playhead = timeline->PlayheadAt(_seconds);
    for (const Ref<TimelineTrack>& track : timeline->Outputs()) {
        if (Object* target = Binding(*track)) track->Evaluate(*target, playhead);
    }
    // Time moves on after the tracks are evaluated, so the first update shows second 0.
    _seconds += Clock::Delta();
}

// Bindings and _seconds are left as they are, so later updates carry on from the same place.
void TimelineDirector::OnDisable() {
    if (!timeline) return;
    for (const Ref<TimelineTrack>& track : timeline->Outputs()) {
        if (Object* target = track ? Binding(*track) : nullptr) track->Release(*target);
    }
}

}  // namespace Mirrorling
