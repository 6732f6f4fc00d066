#pragma once

#include "backend/avatars/avatar_configuration.h"
#include "engine/scene/scene_component.h"
#include "framework/events/channels.h"

namespace Mirrorling {

/// Opens the user's mail program with a message about a failed export.
class MailHandler final : public SceneComponent {
public:
    static void Describe(Type<MailHandler>& type);

    void SendAvatarIdByMail(const std::string& address);

private:
    Ref<TwoStateEvents<Ref<AvatarConfiguration>>> selectedAvatar;
};

}  // namespace Mirrorling
