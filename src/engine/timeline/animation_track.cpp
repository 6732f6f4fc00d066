/*
 * Chooses the cue under the playhead and has an Animator show its clip at the matching time.
 * Prepare and SetClip start the loading of clips, and Evaluate plays whatever each cue has in
 * loaded by then. For an animator with an avatar, Evaluate also places the root itself, computed
 * from the playhead and not added up frame by frame.
 */
#include "engine/timeline/animation_track.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/humanoid_avatar.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {

MIRRORLING_REGISTER(AnimationTrack);

void AnimationTrack::Cue::Describe(Type<Cue>& type) {
    type.Field("start", &Cue::start).Field("clip", &Cue::clip);
}

void AnimationTrack::Describe(Type<AnimationTrack>& type) {
    type.Field("cues", &AnimationTrack::cues);
}

void AnimationTrack::SetClip(std::size_t cue, ContentReference clip) {
    cues.at(cue).clip = std::move(clip);
    Load(cue);
}

Object* AnimationTrack::TargetOn(SceneObject& object) const {
    return object.GetComponent<Animator>();
}

void AnimationTrack::Prepare() {
    for (std::size_t cue = 0; cue < cues.size(); ++cue) Load(cue);
}

Routine<> AnimationTrack::Load(std::size_t cue) {
    // The copy remembers what was asked for, since SetClip may change the cue during the wait. A
    // result whose address no longer matches is dropped, so a slow old load cannot replace a newer
    // choice.
    const ContentReference wanted = cues[cue].clip;
    Ref<AnimationClip> clip = co_await wanted.Load<AnimationClip>();
    if (cues[cue].clip.address == wanted.address) cues[cue].loaded = std::move(clip);
}

void AnimationTrack::Evaluate(Object& target, Playhead playhead) const {
    auto* animator = dynamic_cast<Animator*>(&target);
    if (!animator) return;
    // Searching from the back finds the latest cue that has begun, which relies on the cues being
    // in order of start. With starts 0, 8 and 16, beat 10 picks the cue at 8; at 0.5 seconds a
    // beat its clip stands at 1 second.
    const auto cue = std::find_if(cues.rbegin(), cues.rend(), [&](const Cue& c) { return c.start <= playhead.beat; });
    if (cue == cues.rend() || !cue->loaded) return animator->Release();

    const float seconds = (playhead.beat - cue->start) * playhead.secondsPerBeat;
    animator->Direct(cue->loaded, seconds);
    if (!animator->Avatar()) return;

    const Human::Placement place = cue->loaded->GetMotion().RootTravel(0, seconds);
    Transform& root = animator->GetTransform();
    // The root is set outright below, so the animator must not apply the clip's travel as well.
    animator->SetApplyRootMotion(false);
    root.SetLocalPosition(place.position * animator->Avatar()->Rig().Scale() * root.LocalScale());
    root.SetLocalRotation(place.Rotation());
}

void AnimationTrack::Release(Object& target) const {
    if (auto* animator = dynamic_cast<Animator*>(&target)) animator->Release();
}

}  // namespace Mirrorling
