#pragma once

#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"
#include "ui/animation/tes_animation_group.h"

namespace Tessaro::Animations {

using AnimationGroups = std::vector<Ref<TesAnimationGroup>>;

/// Plays, awaits and stops the animation groups of its object by id.
class TesAnimator final : public SceneComponent {
public:
    static void Describe(Type<TesAnimator>& type);

    /// A copy of the group with copies of its animations.
    static Ref<TesAnimationGroup> Copy(const TesAnimationGroup& group);
    /// Of those that exist.
    static AnimationGroups Copy(const AnimationGroups& groups);

    /// Ends in `defaultCallback`.
    void Play(std::string_view id);
    /// First stops the other groups that animate the same properties, whose callbacks fire. The callback may outlive
    /// whoever gave it, so it should capture handles.
    void Play(std::string_view id, FinishCallback finishCallback);
    /// Ends when the groups that run in the next frame have ended.
    Task<> Wait();
    void Stop(bool invokeFinishCallback);
    void Stop(std::string_view id, bool invokeFinishCallback);

    void Add(Ref<TesAnimationGroup> group);
    void Add(const AnimationGroups& groups);

private:
    void OnStart() override;
    void OnDestroy() override { Stop(false); }

    /// A snapshot, since callbacks may add groups.
    AnimationGroups Groups() const { return animationGroups.value_or(AnimationGroups()); }
    Ref<TesAnimationGroup> FindGroup(std::string_view id) const;

    std::string playOnStart;
    bool instantiateAnimations = true;
    std::optional<AnimationGroups> animationGroups;  ///< While absent, every play calls back at once.
    EngineEvent<> defaultCallback;

    bool _initialized = false;
};

}  // namespace Tessaro::Animations

namespace Mirrorling {
using Tessaro::Animations::TesAnimationGroup;
using Tessaro::Animations::TesAnimator;
}  // namespace Mirrorling
