/*
 * Replaces its copy of the avatar whenever the channel brings another one, and scales its own
 * object by two optional channels. FollowAvatar loads the channels and subscribes, then Duplicate
 * makes the copy, rebinds it, applies the changes and sets the scale again. Both scale methods
 * read the other channel's last value, so either can come first.
 */
#include "experiences/duplication/avatar_duplicator.h"

#include "core/log.h"
#include "experiences/duplication/copies.h"

namespace Vorn::Experiences {
namespace {

/// A shorter scale counts as none.
constexpr float kLeastScale = 1e-5f;

}  // namespace

MIRRORLING_REGISTER(AvatarDuplicator);

void AvatarDuplicator::Describe(Type<AvatarDuplicator>& type) {
    using Self = AvatarDuplicator;
    type.Field("animatorEventReference", &Self::animatorEventReference);
    type.Field("scaleEventReference", &Self::scaleEventReference);
    type.Field("localScaleEventReference", &Self::localScaleEventReference);
}

Routine<> AvatarDuplicator::FollowAvatar() {
    // Started before the loads, so the frames pass while they run and aren't added to them.
    const Task<> settled = WaitFrames(2);
    const auto animatorLoad = animatorEventReference.Load<AnimatorChannel>();
    const auto scaleLoad = scaleEventReference.Load<Vector3ObjectEvent>();
    const auto factorLoad = localScaleEventReference.Load<FloatObjectEvent>();
    const Ref<AnimatorChannel> animatorEvent = co_await animatorLoad;
    _scaleEvent = co_await scaleLoad;
    _localScaleEvent = co_await factorLoad;

    animatorEvent->OnEvent.Add(this, &AvatarDuplicator::Duplicate);
    if (_scaleEvent) _scaleEvent->OnEvent.Add(this, &AvatarDuplicator::ChangeScale);
    if (_localScaleEvent) _localScaleEvent->OnEvent.Add(this, &AvatarDuplicator::ChangeLocalScale);
    co_await settled;
    // The subscription brings only later avatars; one that is already shown is copied here.
    if (Animator* avatar = ShownAnimator(*animatorEvent)) Duplicate(avatar);
}

void AvatarDuplicator::Duplicate(Ref<Animator> avatar) {
    if (IsDestroyed()) return Log::Message("There is no transform");
    // Comes before the check of the avatar, so that a null avatar leaves no old copy behind.
    Destroy(_duplicate);
    if (!avatar) return Log::Message("There is no animator");

    _duplicate = CopyToAnchor(avatar->GetObject(), GetObject());
    const Ref<Animator> animator = _duplicate->GetComponent<Animator>();
    GetComponent<Binder>()->ReplaceTargets(animator);
    GetComponent<ChangesDetector>()->ApplyChanges(animator);
    if (glm::length(LastScale()) >= kLeastScale) ChangeScale(LastScale());
    if (LastFactor() > 0) ChangeLocalScale(LastFactor());
}

void AvatarDuplicator::ChangeScale(Vec3 scale) {
    // A scale of (2, 2, 2) with a factor of 0.5 gives (1, 1, 1). A missing factor, or one that
    // isn't positive, counts as 1.
    GetTransform().SetLocalScale(scale * (LastFactor() > 0 ? LastFactor() : 1));
}

void AvatarDuplicator::ChangeLocalScale(float factor) {
    // A last scale of exactly zero, which also stands for a missing channel, counts as 1, so the
    // factor then works alone.
    GetTransform().SetLocalScale((LastScale() == Vec3(0) ? Vec3(1) : LastScale()) * factor);
}

}  // namespace Vorn::Experiences
