/*
 * Turns load results into content events, but only for the avatar that is selected at that moment.
 * A new selection clears the notice at once, and so does a model arriving for the selected avatar.
 * OnStart checks the last failure for one that was reported earlier.
 */
#include "avatars/selection/avatar_load_notice.h"

namespace Mirrorling {

MIRRORLING_REGISTER(AvatarLoadNotice);

void AvatarLoadNotice::Describe(Type<AvatarLoadNotice>& type) {
    type.Field("avatarTransformSelected", &AvatarLoadNotice::avatarTransformSelected);
    type.Field("avatarLoaded", &AvatarLoadNotice::avatarLoaded);
    type.Field("onFailed", &AvatarLoadNotice::onFailed).Field("onCleared", &AvatarLoadNotice::onCleared);
}

void AvatarLoadNotice::OnStart() {
    avatarTransformSelected->OnPrimaryEvent.Add(this, &AvatarLoadNotice::OnSelected);
    avatarLoaded->OnPrimaryEvent.Add(this, &AvatarLoadNotice::OnLoaded);
    avatarLoaded->OnSecondaryEvent.Add(this, &AvatarLoadNotice::OnFailed);
    // A model that is loaded is never reported as failed afterwards.
    const Ref<Transform>& failed = avatarLoaded->LastSecondary();
    if (IsSelected(failed) && avatarLoaded->LastPrimary().Get() != failed.Get()) onFailed();
}

// Null never counts as selected, even while nothing is selected, so an empty channel raises no
// notice.
bool AvatarLoadNotice::IsSelected(const Ref<Transform>& avatar) const {
    return avatar && avatar.Get() == avatarTransformSelected->LastPrimary().Get();
}

void AvatarLoadNotice::OnSelected(const Ref<Transform>&) {
    onCleared();
}

void AvatarLoadNotice::OnLoaded(const Ref<Transform>& avatar) {
    if (IsSelected(avatar)) onCleared();
}

void AvatarLoadNotice::OnFailed(const Ref<Transform>& avatar) {
    if (IsSelected(avatar)) onFailed();
}

}  // namespace Mirrorling
