/*
 * Listens to two channels: a selected avatar is copied into the configuration, and a user event
 * hands the last selected avatar back as deselected.
 */
#include "shell/glue/main_avatar_configurator.h"

namespace Mirrorling {

MIRRORLING_REGISTER(MainAvatarConfigurator);

void MainAvatarConfigurator::Describe(Type<MainAvatarConfigurator>& type) {
    type.Extends<AvatarConfigurator>();
    type.Field("selectedAvatar", &MainAvatarConfigurator::selectedAvatar).Field("user", &MainAvatarConfigurator::user);
    type.Field("onUpdated", &MainAvatarConfigurator::onUpdated);
}

void MainAvatarConfigurator::OnStart() {
    AvatarConfigurator::OnStart();
    user->OnEvent.Add(this, &MainAvatarConfigurator::UpdateToDefaultAvatar);
    selectedAvatar->OnPrimaryEvent.Add(this, &MainAvatarConfigurator::UpdateConfig);
}

void MainAvatarConfigurator::UpdateToDefaultAvatar() {
    // With nothing selected there is no avatar to hand back, so no event is raised.
    if (selectedAvatar->LastPrimary()) selectedAvatar->InvokeSecondary(selectedAvatar->LastPrimary());
}

void MainAvatarConfigurator::UpdateConfig(Ref<AvatarConfiguration> selected) {
    // Overwrites the existing object through JSON, so references to it stay valid and see the new
    // values.
    Json::Overwrite(*configuration, selected->ToJson());
    onUpdated.Invoke();
}

}  // namespace Mirrorling
