#pragma once

#include "avatars/avatar_events.h"
#include "backend/avatars/avatar_configurators.h"
#include "backend/channels.h"

namespace Mirrorling {

/// Keeps its configuration a copy of the selected avatar's, and drops the selection when somebody signs in.
class MainAvatarConfigurator final : public AvatarConfigurator {
public:
    static void Describe(Type<MainAvatarConfigurator>& type);

private:
    void OnStart() override;
    void UpdateToDefaultAvatar();
    void UpdateConfig(Ref<AvatarConfiguration> selected);

    Ref<AvatarConfigurationSelectEvent> selectedAvatar;
    Ref<ServerUserConfigurationObjectEvent> user;
    EngineEvent<> onUpdated;
};

}  // namespace Mirrorling
