#pragma once

#include "backend/channels.h"
#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {

/// Lets a scene that was built for one account react to a sign-in, usually by reloading itself.
class UserChangeListener final : public SceneComponent {
public:
    static void Describe(Type<UserChangeListener>& type);

private:
    void OnStart() override;

    Ref<Vorn::Avatars::Events::ServerUserConfigurationObjectEvent> user;
    EngineEvent<> onUserChanged;
};

}  // namespace Mirrorling
