/*
 * Drives one indicator through two phases: a search animation until the first avatar is announced,
 * then a ring and a percentage for each model that loads. The object hides itself between and
 * after these, and progress events bring it back. Both phases draw on the same graphic, so the
 * search animation has to be stopped before progress is written.
 */
#include "avatars/avatar_loading_progress.h"

#include "avatars/percentage.h"
#include "ui/animation/tes_animator.h"

namespace Mirrorling {
namespace {

constexpr float kNearlyLoaded = 0.99f;

}  // namespace

MIRRORLING_REGISTER(AvatarLoadingProgress);

void AvatarLoadingProgress::Describe(Type<AvatarLoadingProgress>& type) {
    using Self = AvatarLoadingProgress;
    type.Field("avatarCreated", &Self::avatarCreated).Field("avatarLoading", &Self::avatarLoading);
    type.Field("_progress", &Self::_progress);
}

void AvatarLoadingProgress::OnStart() {
    _message = GetObject().GetComponentInChildren<Label>();
    // Added before the early return, so that an object that hides at once still hears progress and
    // can show itself again.
    avatarLoading->OnEvent.Add(this, &AvatarLoadingProgress::ShowProgress);
    if (avatarCreated->LastPrimary()) return GetObject().SetActive(false);

    _message->SetText("Looking for avatars");
    GetComponent<TesAnimator>()->Play("avatars");
    avatarCreated->OnPrimaryEvent.Add(this, &AvatarLoadingProgress::OnFirstAvatar);
}

void AvatarLoadingProgress::OnFirstAvatar() {
    // Only the first avatar ends the search; later ones must not hide a progress display that is
    // under way.
    avatarCreated->OnPrimaryEvent.RemoveAll(this);
    GetComponent<TesAnimator>()->Stop(false);
    GetObject().SetActive(false);
}

void AvatarLoadingProgress::ShowProgress(float progress) {
    // Shown from 0 to 0.99. A negative value hides it, and so does 1, the last report of a
    // download.
    GetObject().SetActive(progress >= 0 && progress <= kNearlyLoaded);
    // Negated rather than written as `progress < 0`, so that NaN, which fails every comparison,
    // returns here too.
    if (!(progress >= 0)) return;
    // The searching animation drives the same ring.
    GetComponent<TesAnimator>()->Stop(false);
    _message->SetText("Loading avatar");
    _progress->GetObject().SetActive(true);
    _progress->SetText(Percentage(progress));
    GetComponent<Graphic>()->GetMaterial()->SetFloat("_Progress", progress);
}

}  // namespace Mirrorling
