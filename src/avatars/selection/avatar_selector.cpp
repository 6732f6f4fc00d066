/*
 * Keeps the selected configuration, transform and asset, and turns selection events into showing
 * and hiding avatars. For each selection channel, one handler deselects the remembered value and a
 * later one stores the new value, so the order in which OnStart adds them matters. An avatar with
 * a model is shown a frame after its selection; one without waits for its load event. Both paths
 * check after their wait that the avatar is still the current one.
 */
#include "avatars/selection/avatar_selector.h"

#include "avatars/selection/renderers.h"
#include "core/clock.h"
#include "core/log.h"
#include "ui/animation/tes_animator.h"

namespace Mirrorling {

MIRRORLING_REGISTER(AvatarSelector);

void AvatarSelector::Describe(Type<AvatarSelector>& type) {
    type.Field("avatarConfigSelected", &AvatarSelector::avatarConfigSelected);
    type.Field("avatarTransformSelected", &AvatarSelector::avatarTransformSelected);
    type.Field("avatarGltfSelected", &AvatarSelector::avatarGltfSelected);
    type.Field("avatarApply", &AvatarSelector::avatarApply);
    type.Field("avatarCreated", &AvatarSelector::avatarCreated);
    type.Field("avatarLoaded", &AvatarSelector::avatarLoaded);
}

void AvatarSelector::OnStart() {
    avatarCreated->OnPrimaryEvent.Add(this, &AvatarSelector::AddAvatar);
    avatarLoaded->OnPrimaryEvent.Add(this, &AvatarSelector::SetUpAvatarAfterLoad);
    avatarLoaded->OnSecondaryEvent.Add(this, &AvatarSelector::LoadingFailed);
    // The previous avatar is deselected before the new one is taken.
    avatarConfigSelected->OnPrimaryEvent.Add(this, &AvatarSelector::CallOnDeselectConfig);
    avatarTransformSelected->OnPrimaryEvent.Add(this, &AvatarSelector::CallOnDeselectTransform);
    avatarGltfSelected->OnPrimaryEvent.Add(this, &AvatarSelector::CallOnDeselectGltf);
    avatarTransformSelected->OnSecondaryEvent.Add(this, &AvatarSelector::Deselect);
    avatarConfigSelected->OnPrimaryEvent.Add(this, &AvatarSelector::SelectConfig);
    avatarTransformSelected->OnPrimaryEvent.Add(this, &AvatarSelector::Select);
    avatarGltfSelected->OnPrimaryEvent.Add(this, &AvatarSelector::SelectGltf);
}

// Runs once an avatar is created, before it needs to have a model.
void AvatarSelector::AddAvatar(Ref<Transform> avatar) {
    avatar->GetObject().AddComponent<TesAnimator>();
    avatar->GetObject().AddComponent<Renderers>();
}

void AvatarSelector::CallOnDeselectConfig(Ref<AvatarConfiguration> config) {
    // Deselecting the configuration that was just selected again would have the channel forget the avatar on screen.
    if (_currentConfig && _currentConfig != config) avatarConfigSelected->InvokeSecondary(_currentConfig);
}

void AvatarSelector::CallOnDeselectGltf() {
    if (_currentGltf) avatarGltfSelected->InvokeSecondary(_currentGltf);
}

// Unlike a configuration, a transform that is selected again is deselected too: Deselect hides it,
// and Select shows it again a frame later.
void AvatarSelector::CallOnDeselectTransform() {
    if (_current) avatarTransformSelected->InvokeSecondary(_current);
}

Routine<> AvatarSelector::Select(Ref<Transform> avatar) {
    _current = avatar;
    if (!avatar) co_return;
    // No children means no model yet. The avatar is announced as applied without being activated,
    // and SetUpAvatarAfterLoad shows it when the model arrives.
    if (avatar->Children().empty()) {
        avatarApply->InvokePrimary(avatar);
        co_return;
    }
    co_await NextFrame();
    // During the frame the avatar may have been destroyed or another one selected, and showing it
    // then would put two on the stage.
    if (avatar && avatar == _current) Show(*avatar);
}

void AvatarSelector::Deselect(Ref<Transform> avatar) {
    avatarApply->InvokeSecondary(avatar);
    if (avatar) avatar->GetObject().SetActive(false);
    _current = nullptr;
}

Routine<> AvatarSelector::SetUpAvatarAfterLoad(Ref<Transform> avatar) {
    // A model that loads for an unselected avatar needs nothing here, since Select will find its
    // children later.
    if (avatar != _current) co_return;
    co_await NextFrame();
    if (!avatar || avatar != _current) co_return;
    Log::Message("{:.2f} Avatars: AvatarSelector: SetUpAfterLoad: Avatar {} is active, was active = {}", Clock::Now(),
                 avatar->Name(), avatar->GetObject().IsActiveSelf() ? "True" : "False");
    Show(*avatar);
}

void AvatarSelector::LoadingFailed(Ref<Transform> avatar) {
    if (avatar) Log::Error("Asset was not loaded {}", avatar->Name());
}

void AvatarSelector::Show(Transform& avatar) {
    // Activated first, so that the listeners of avatarApply meet an active object.
    avatar.GetObject().SetActive(true);
    avatarApply->InvokePrimary(&avatar);
}

}  // namespace Mirrorling
