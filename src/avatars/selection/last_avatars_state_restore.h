#pragma once

#include "avatars/avatar_events.h"

namespace Mirrorling {

/// Selects the avatar that was selected before this scene opened, as soon as its object has been made anew.
class LastAvatarsStateRestore final : public SceneComponent {
public:
    static void Describe(Type<LastAvatarsStateRestore>& type);

private:
    void OnStart() override;
    void ConfigurationCheck(Ref<AvatarConfiguration> config);
    void Select(Ref<GltfCustomAsset> asset);

    Ref<AvatarConfigurationCreatedEvent> avatarConfigCreatedEvent;
    Ref<AvatarGltfCreatedEvent> avatarGltfCreatedEvent;
    Ref<AvatarConfigurationSelectEvent> avatarConfigSelect;
    Ref<AvatarTransformSelectEvent> avatarTransformSelect;
    Ref<AvatarGltfSelectEvent> avatarGltfSelect;

    Ref<AvatarConfiguration> _config;
};

}  // namespace Mirrorling
