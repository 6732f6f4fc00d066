#pragma once

#include "avatars/avatar_events.h"

namespace Mirrorling {

/// Hides its object, a spinner, when the first avatar is created.
class SpinerFabrication final : public SceneComponent {
public:
    static void Describe(Type<SpinerFabrication>& type);

private:
    void OnStart() override;
    void OnPrimaryEvent() { GetObject().SetActive(false); }

    Ref<AvatarConfigurationCreatedEvent> avatarConfigurationCreatedEvent;
};

}  // namespace Mirrorling
