#pragma once

#include <string>
#include <vector>

#include "core/object.h"
#include "core/ordered_map.h"

namespace Mirrorling {

class AnimationClip;
class AnimatorController;

struct AnimatorState {
    static void Describe(Type<AnimatorState>& type);

    std::string name;  ///< Also the name of its clip slot.
    Ref<AnimationClip> clip;
};

/// A cross-fade from any other state to the state `to`.
struct AnimatorTransition {
    static void Describe(Type<AnimatorTransition>& type);

    std::string trigger;
    std::string to;
    float duration = 0.25f;  // seconds
};

/// What an `Animator` plays: a controller, or an override of one.
class RuntimeAnimatorController : public DataAsset {
public:
    /// The controller that has the states; null for an override of nothing.
    virtual AnimatorController* Root() = 0;
    virtual AnimationClip* ClipOf(const AnimatorState& state) const = 0;
};

class AnimatorController final : public RuntimeAnimatorController {
public:
    static void Describe(Type<AnimatorController>& type);

    AnimatorController* Root() override { return this; }
    AnimationClip* ClipOf(const AnimatorState& state) const override { return state.clip; }

    std::vector<AnimatorState> states;  ///< An animator begins in the first.
    std::vector<AnimatorTransition> transitions;
};

/// Another controller with other clips in some of its slots.
class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    static void Describe(Type<AnimatorOverrideController>& type);

    AnimatorOverrideController() = default;
    /// An override of an override starts from that one's clips.
    explicit AnimatorOverrideController(RuntimeAnimatorController& overridden);

    AnimatorController* Root() override { return controller; }
    AnimationClip* ClipOf(const AnimatorState& state) const override;
    void SetClip(const std::string& slot, Ref<AnimationClip> clip) { clips[slot] = std::move(clip); }

private:
    Ref<AnimatorController> controller;
    OrderedMap<std::string, Ref<AnimationClip>> clips;
};

}  // namespace Mirrorling
