#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/remote/content_reference.h"
#include "engine/timeline/timeline.h"

namespace Mirrorling {

/// Plays clips on an `Animator`, each looping until the next begins. A clip's root motion starts from the animator's
/// parent, so the figure is in the same place at the same beat whenever it joins.
class AnimationTrack final : public TimelineTrack {
public:
    struct Cue {
        static void Describe(Type<Cue>& type);

        float start = 0;
        ContentReference clip;
        Ref<AnimationClip> loaded;
    };

    static void Describe(Type<AnimationTrack>& type);

    /// Both throw when there is no such cue. The former clip plays on until the new one has come.
    const ContentReference& Clip(std::size_t cue) const { return cues.at(cue).clip; }
    void SetClip(std::size_t cue, ContentReference clip);

    Object* TargetOn(SceneObject& object) const override;
    void Prepare() override;
    void Evaluate(Object& target, Playhead playhead) const override;
    void Release(Object& target) const override;

private:
    Routine<> Load(std::size_t cue);

    std::vector<Cue> cues;  // in order of time
};

}  // namespace Mirrorling
