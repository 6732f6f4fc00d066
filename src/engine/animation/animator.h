#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/scene_component.h"

namespace Mirrorling {

class AnimationClip;
class HumanoidAvatar;
class RuntimeAnimatorController;

/// Plays clips on the hierarchy below its object: on the bones when it has a humanoid avatar, and on the blend shapes
/// of the skinned meshes. Every change of clip is a cross-fade.
class Animator final : public SceneComponent {
public:
    static void Describe(Type<Animator>& type);

    static constexpr float kDefaultFade = 0.3f;  // seconds

    const Ref<RuntimeAnimatorController>& Controller() const { return controller; }
    /// The animator goes to the controller's first state.
    void SetController(Ref<RuntimeAnimatorController> value);

    const Ref<HumanoidAvatar>& Avatar() const { return avatar; }
    void SetAvatar(Ref<HumanoidAvatar> value);

    /// With it, a clip that travels moves this object; without it, the clip plays on the spot.
    bool ApplyRootMotion() const { return applyRootMotion; }
    void SetApplyRootMotion(bool value) { applyRootMotion = value; }

    /// Counts at the next update only. Triggers fire in the order in which they were set.
    void SetTrigger(std::string trigger);

    /// Shows this moment of a clip in place of the controller, until `Release`. Call it every frame; another clip than
    /// before fades in over `fade` seconds.
    void Direct(Ref<AnimationClip> clip, float time, float fade = kDefaultFade);
    void Release();

    /// The clip that plays or is fading in; null when there is none.
    AnimationClip* CurrentClip() const;

    /// Steps the clips and writes the pose. The frame loop calls it on every enabled animator.
    void Advance(float seconds);

private:
    struct Playback {
        Ref<AnimationClip> clip;
        float time = 0;
        float step = 0;  ///< How far the last update moved `time`.
        float fade = 0;
        float fadedIn = 0;  ///< Seconds.

        /// Over everything that began before it.
        float Weight() const;
    };

    void OnEnable() override;
    void OnDisable() override;

    void FollowController();
    void FadeTo(AnimationClip* clip, float fade);
    void StepPlaybacks(float seconds);
    void BindBones();
    void WriteBody();
    void WriteRootMotion();
    void WriteBlendShapes();

    Ref<RuntimeAnimatorController> controller;
    Ref<HumanoidAvatar> avatar;
    bool applyRootMotion = false;

    std::size_t _state = 0;
    std::vector<std::string> _triggers;
    std::optional<float> _directedTime;
    std::vector<Playback> _playbacks;    ///< The oldest first.
    std::vector<Ref<Transform>> _bones;  ///< By skeleton entry.
    /// As last written. A weight is written only when it changes, so a shape that rests can be set from elsewhere.
    std::map<std::string, float> _shapeWeights;
};

}  // namespace Mirrorling
