/*
 * Prepares the armature of a loaded avatar for animation and swaps clips into a shared controller.
 * A loaded or newly selected model goes through PrepareModel, which announces its animator and
 * ends by playing the last picked animation; a model that already plays through an override skips
 * the preparation. The animatorEvent channel doubles as the record of the current animator, so an
 * animator has to be announced before PlayAnimation can act on it. PlayAnimation suspends while it
 * rests or loads, and _current tells it afterwards whether its request is still the newest.
 */
#include "avatars/rig/animation_system.h"

#include "avatars/rig/armature.h"
#include "avatars/rig/humanoid_avatar_builder.h"
#include "core/log.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace Vorn::Animations {
namespace {

constexpr std::string_view kDefaultIdleName = "0_Idle";
constexpr std::string_view kReturnGroup = "return";
constexpr const char* kClipSlot = "Idle";
constexpr const char* kIdleTrigger = "idle";
constexpr const char* kPlayTrigger = "play";
/// The avatar comes to rest for this long between two animations.
constexpr double kRestSeconds = 0.25;

// The search starts at the armature, so it finds the mover added by PrepareModel and not the
// TesAnimator that AvatarSelector puts on the avatar's own object above it.
Ref<TesAnimator> ValueAnimatorOf(const Animator& animator) {
    return animator.GetObject().GetComponentInChildren<TesAnimator>();
}

}  // namespace

MIRRORLING_REGISTER(AnimationSystem);

void AnimationSystem::Describe(Type<AnimationSystem>& type) {
    type.Field("controller", &AnimationSystem::controller).Field("defaultIdle", &AnimationSystem::defaultIdle);
    type.Field("returnRootAnimation", &AnimationSystem::returnRootAnimation).Field("spiner", &AnimationSystem::spiner);
    type.Field("animatorEvent", &AnimationSystem::animatorEvent);
    type.Field("animationControllerOverrideEvent", &AnimationSystem::animationControllerOverrideEvent);
    type.Field("avatarLoadEvents", &AnimationSystem::avatarLoadEvents);
    type.Field("avatarSelectEvents", &AnimationSystem::avatarSelectEvents);
    type.Field("animationSelectEvent", &AnimationSystem::animationSelectEvent);
}

void AnimationSystem::OnStart() {
    // Covers a selection made before this component started. Without a selection or a model, the
    // call ends at the missing armature.
    PrepareModel(avatarSelectEvents->LastPrimary());
    avatarLoadEvents->OnPrimaryEvent.Add(this, &AnimationSystem::OnModelLoaded);
    avatarSelectEvents->OnPrimaryEvent.Add(this, &AnimationSystem::ChangeAnimator);
    animationSelectEvent->OnEvent.Add(this, &AnimationSystem::PlayAnimation);
}

void AnimationSystem::OnModelLoaded(Ref<Transform> model) {
    // Preparing a model announces its animator, which would take the moves away from the avatar on the screen. One that
    // arrives after the selection has moved on is prepared when it is selected again.
    const Ref<Transform> selected = avatarSelectEvents->LastPrimary();
    if (!selected || selected == model) PrepareModel(model);
}

Routine<> AnimationSystem::PrepareModel(Ref<Transform> model) {
    const Ref<Transform> armature = FindArmature(model);
    if (!armature) co_return;

    SceneObject& rig = armature->GetObject();
    Ref<Animator> animator = rig.GetComponent<Animator>();
    if (!animator) {
        // The animator must be there before the builder, whose OnCreate looks it up to give it the
        // humanoid rig.
        animator = rig.AddComponent<Animator>();
        rig.AddComponent<Pelkin::HumanoidAvatarBuilder>();
    }
    animator->SetController(controller);
    animator->SetApplyRootMotion(true);
    if (const auto skin = rig.GetComponentInChildren<SkinnedMeshRenderer>()) {
        skin->SetRootBone(armature->Find("mixamorig:Hips"));
    }
    _returnRootAnimator = rig.AddComponent<TesAnimator>();
    _returnRootAnimator->Add(returnRootAnimation);
    animatorEvent->Invoke(animator);

    co_await WaitFrames(2);
    // The model may have been destroyed during the two frames, so the armature is tested again.
    if (armature) armature->SetLocalRotation(Quat());
    PlayAnimation(animationSelectEvent->Last());
}

void AnimationSystem::ChangeAnimator(Ref<Transform> selected) {
    // The channel still holds the previous avatar's animator here, so that avatar is sent back to
    // its place before the new animator is announced.
    if (const Ref<Animator> previous = CurrentAnimator()) {
        if (const Ref<TesAnimator> mover = ValueAnimatorOf(*previous)) mover->Play(kReturnGroup);
    }

    const Ref<Animator> animator = selected ? selected->GetObject().GetComponentInChildren<Animator>() : nullptr;
    const auto overriding = animator ? animator->Controller().As<AnimatorOverrideController>() : nullptr;
    // ApplyClip leaves an override of the shared controller on the animator. Finding one with the
    // same root means that this avatar was prepared and has played a clip before; otherwise it
    // goes through the whole preparation.
    if (overriding && overriding->Root() == controller->Root()) {
        animatorEvent->Invoke(animator);
        PlayAnimation(animationSelectEvent->Last());
    } else {
        PrepareModel(selected);
    }
}

Routine<> AnimationSystem::PlayAnimation(Ref<AnimationSettings> settings) {
    if (!settings) {
        co_await NextFrame();
        animationControllerOverrideEvent->Invoke(CurrentAnimator());
        co_return;
    }
    if (!CurrentAnimator()) co_return;

    // Recorded before the first wait, for the check at the end. If 4 is picked and then 7 while 4
    // still loads, the clip of 4 is kept in its settings but not applied, because _current is 7 by
    // then.
    _current = settings->id;
    ReturnToPlace(*settings);
    CurrentAnimator()->SetTrigger(kIdleTrigger);
    if (settings->Name() == kDefaultIdleName) settings->Clip = defaultIdle;

    // Begun before the load and awaited after it, so that loading time counts towards the rest: a
    // clip that arrives after 0.1 seconds still waits out the 0.25, and a slower one adds no
    // further pause.
    const Task<> rest = Delay(kRestSeconds);
    if (settings->Clip) {
        co_await rest;
    } else {
        spiner->SetActive(true);
        const Ref<AnimationClip> clip =
            co_await RemoteContentSystem::Current().LoadAsset<AnimationClip>(settings->Name());
        co_await rest;
        spiner->SetActive(false);
        settings->Clip = clip;
        // Clip stays null after a failed load, so the next pick of this animation tries again.
        if (!clip) co_return Log::Error("Can't get clip {}", settings->Name());
    }
    if (_current == settings->id) ApplyClip(settings->Clip);
}

void AnimationSystem::ReturnToPlace(const AnimationSettings& next) {
    const Ref<TesAnimator> mover = ValueAnimatorOf(*CurrentAnimator());
    if (!mover) return;
    // The callback captures the channel and a copy of the flag, so it needs neither this component
    // nor the settings when it runs.
    mover->Play(kReturnGroup, [channel = animatorEvent, applyRootMotion = next.applyRootMotion] {
        if (channel->Last()) channel->Last()->SetApplyRootMotion(applyRootMotion);
    });
}

void AnimationSystem::ApplyClip(Ref<AnimationClip> clip) {
    if (!CurrentAnimator()) return;
    // Each clip gets an override of its own, which leaves the shared controller unchanged for
    // other avatars. It has to be in place before the play trigger is set.
    const auto overriding = Create<AnimatorOverrideController>(*controller);
    overriding->SetClip(kClipSlot, std::move(clip));
    CurrentAnimator()->SetController(overriding);
    animationControllerOverrideEvent->Invoke(CurrentAnimator());
    CurrentAnimator()->SetTrigger(kPlayTrigger);
}

}  // namespace Vorn::Animations
