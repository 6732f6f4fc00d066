/*
 * Plays clips on the enabled animators once per animation phase. `Advance` first lets the
 * controller pick a clip, unless a director has set a time, then steps the playbacks, and only
 * then writes bones, root motion and blend shapes, which read the stepped times and weights. All
 * of these share `_playbacks`, where the last entry is the current clip and each entry is blended
 * over those before it.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "core/clock.h"
#include "core/log.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/humanoid_avatar.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {
namespace {

class EnabledAnimators final : public Owner {
public:
    EnabledAnimators() { Runtime::Current().On(Phase::Animation).Add(this, &EnabledAnimators::Advance); }

    std::vector<Ref<Animator>> animators;

private:
    void Advance() {
        for (const Ref<Animator>& animator : animators) Log::Guard([&] { animator->Advance(Clock::Delta()); });
    }
};

// Looks at direct children only; null when none has the name.
Transform* ChildNamed(const Transform& parent, const std::string& name) {
    const auto child = std::ranges::find(parent.Children(), name, &Transform::Name);
    return child == parent.Children().end() ? nullptr : *child;
}

}  // namespace

MIRRORLING_REGISTER(Animator);

void Animator::Describe(Type<Animator>& type) {
    type.Field("controller", &Animator::controller).Field("avatar", &Animator::avatar);
    type.Field("applyRootMotion", &Animator::applyRootMotion);
    type.Method("SetTrigger", &Animator::SetTrigger);
}

float Animator::Playback::Weight() const {
    // A fade of 0 counts as complete at once, which also keeps `smoothstep` from getting two equal
    // edges. With a fade of 0.3, the weight is 0.5 after 0.15 seconds.
    return fadedIn >= fade ? 1 : glm::smoothstep(0.0f, fade, fadedIn);
}

void Animator::OnEnable() {
    AppState<EnabledAnimators>().animators.emplace_back(this);
}

void Animator::OnDisable() {
    std::erase(AppState<EnabledAnimators>().animators, this);
    // With no playback left, the first clip after enabling starts at full weight instead of fading
    // in.
    _playbacks.clear();
}

void Animator::SetController(Ref<RuntimeAnimatorController> value) {
    // The playbacks stay, so the new controller's first clip fades in over the old one.
    controller = std::move(value);
    _state = 0;
    _triggers.clear();
}

void Animator::SetAvatar(Ref<HumanoidAvatar> value) {
    avatar = std::move(value);
    // The bones are indexed by the old avatar's skeleton; `WriteBody` binds them again when it
    // finds none.
    _bones.clear();
}

void Animator::SetTrigger(std::string trigger) {
    // A trigger set twice fires once, at its later position: "a", "b", "a" leaves "b", "a".
    std::erase(_triggers, trigger);
    _triggers.push_back(std::move(trigger));
}

void Animator::Direct(Ref<AnimationClip> clip, float time, float fade) {
    if (clip && clip != CurrentClip()) {
        FadeTo(clip, fade);
        // Starting at the directed time makes the first step 0. From 0, the whole time up to that
        // moment would count as one step, and root motion would leap.
        _playbacks.back().time = time;
    }
    _directedTime = time;
}

void Animator::Release() {
    _directedTime.reset();
}

AnimationClip* Animator::CurrentClip() const {
    return _playbacks.empty() ? nullptr : _playbacks.back().clip.Get();
}

void Animator::Advance(float seconds) {
    if (!_directedTime) FollowController();
    StepPlaybacks(seconds);
    // With nothing playing, bones and shapes stay as last written.
    if (_playbacks.empty()) return;
    if (avatar && CurrentClip()->GetMotion().MovesBody()) {
        WriteBody();
        if (applyRootMotion) WriteRootMotion();
    }
    WriteBlendShapes();
}

void Animator::FollowController() {
    // Taken out before any return, so a trigger that matches nothing is dropped rather than kept
    // for a later update.
    const std::vector<std::string> triggers = std::exchange(_triggers, {});
    const AnimatorController* root = controller ? controller->Root() : nullptr;
    if (!root || _state >= root->states.size()) return _playbacks.clear();

    float fade = kDefaultFade;
    // Transitions are looked up by trigger alone, whatever the current state. When several
    // triggers match, the last one decides both state and fade, and the clips of the states
    // between never play.
    for (const std::string& trigger : triggers) {
        const auto transition = std::ranges::find(root->transitions, trigger, &AnimatorTransition::trigger);
        if (transition == root->transitions.end()) continue;
        const auto state = std::ranges::find(root->states, transition->to, &AnimatorState::name);
        if (state == root->states.end()) continue;
        _state = state - root->states.begin();
        fade = transition->duration;
    }
    // Asks `controller`, not `root`, so that an override's clips apply. Comparing clips rather
    // than states means that moving to a state with the same clip doesn't restart it, and that a
    // clip replaced in the override fades in at the next update.
    if (AnimationClip* clip = controller->ClipOf(root->states[_state]); clip != CurrentClip()) FadeTo(clip, fade);
}

void Animator::FadeTo(AnimationClip* clip, float fade) {
    if (!clip) return _playbacks.clear();
    _playbacks.push_back({.clip = clip, .fade = _playbacks.empty() ? 0 : fade});
}

// Moves every playback on, then drops the oldest for as long as the one after it has full weight
// and so hides it.
void Animator::StepPlaybacks(float seconds) {
    std::erase_if(_playbacks, [](const Playback& playback) { return !playback.clip; });
    for (Playback& playback : _playbacks) {
        // Only the newest playback follows the director; older ones run on while they fade out.
        const bool directed = _directedTime && &playback == &_playbacks.back();
        const float time = directed ? *_directedTime : playback.time + seconds;
        // A director that jumps back has not walked the figure back.
        playback.step = std::max(time - playback.time, 0.0f);
        // `step` is taken before the wrap and stays whole: in a clip of 2 seconds, 1.9 plus 0.2
        // gives a time of 0.1 and a step of 0.2.
        playback.time = directed ? time : std::fmod(time, playback.clip->Length());
        playback.fadedIn += seconds;
    }
    while (_playbacks.size() > 1 && _playbacks[1].Weight() >= 1) _playbacks.erase(_playbacks.begin());
}

void Animator::BindBones() {
    for (const SkeletonBone& bone : avatar->Rig().Skeleton()) {
        if (bone.parent < 0) {
            _bones.emplace_back(&GetTransform());
        } else {
            // Relies on parents standing before their children in the skeleton. A bone missing
            // from the hierarchy becomes null, and so does everything below it.
            _bones.emplace_back(_bones[bone.parent] ? ChildNamed(*_bones[bone.parent], bone.name) : nullptr);
        }
    }
}

void Animator::WriteBody() {
    Human::Pose pose;
    for (const Playback& playback : _playbacks) {
        const Human::Pose sampled = playback.clip->GetMotion().SamplePose(playback.time);
        // The oldest pose is the base, and its own weight is not used. With later weights of 0.5
        // and 0.25, the shares are 0.375, 0.375 and 0.25.
        pose = &playback == &_playbacks.front() ? sampled : Blend(pose, sampled, playback.Weight());
    }

    if (_bones.empty()) BindBones();
    const HumanRig& rig = avatar->Rig();
    const std::vector<HumanRig::LocalPose> locals = rig.Retarget(pose);
    for (int bone = 0; bone < Human::kBoneCount; ++bone) {
        const int entry = rig.EntryOf(bone);
        if (entry < 0 || !_bones[entry]) continue;
        _bones[entry]->SetLocalPosition(locals[entry].position);
        _bones[entry]->SetLocalRotation(locals[entry].rotation);
    }
}

void Animator::WriteRootMotion() {
    // Only the newest clip counts, so that whoever changes the clip can put the object back in place.
    const Playback& playback = _playbacks.back();
    const Motion& motion = playback.clip->GetMotion();
    if (!motion.MovesRoot()) return;
    // After a wrap the start is negative, such as -0.1 to 0.1, which stands for travel across the
    // end of the pass. The weight scales the travel while the clip fades in.
    const Human::Placement travel =
        Blend({}, motion.RootTravel(playback.time - playback.step, playback.time), playback.Weight());

    Transform& root = GetTransform();
    const Vec3 move = travel.position * avatar->Rig().Scale() * root.LocalScale();
    // The position comes first, because the move is relative to the rotation before this step's
    // turn.
    root.SetLocalPosition(root.LocalPosition() + root.LocalRotation() * move);
    root.SetLocalRotation(glm::normalize(root.LocalRotation() * travel.Rotation()));
}

void Animator::WriteBlendShapes() {
    std::map<std::string, float> weights;
    // Shapes written earlier start at 0, so one that no current clip has returns to rest.
    for (const auto& [name, weight] : _shapeWeights) weights[name] = 0;
    for (const Playback& playback : _playbacks) {
        const Motion& motion = playback.clip->GetMotion();
        // Fades what older clips gave before adding this one: a weight of 80 that the new clip
        // lacks is 60 when that clip's weight is 0.25.
        for (auto& [name, weight] : weights) weight *= 1 - playback.Weight();
        for (int shape = 0; shape < motion.ShapeCount(); ++shape) {
            weights[motion.ShapeName(shape)] += motion.SampleShape(shape, playback.time) * playback.Weight();
        }
    }
    for (const auto& [name, weight] : weights) {
        const auto [written, isNew] = _shapeWeights.try_emplace(name, weight);
        // `try_emplace` has already stored a new name's weight, so `isNew` is needed to have it
        // written the first time.
        if (std::exchange(written->second, weight) == weight && !isNew) continue;
        for (const Ref<SkinnedMeshRenderer>& skin : GetObject().GetComponentsInChildren<SkinnedMeshRenderer>()) {
            if (skin->SharedMesh()) skin->SetBlendShapeWeight(skin->SharedMesh()->Data().BlendShapeIndex(name), weight);
        }
    }
}

}  // namespace Mirrorling
