#pragma once

#include "avatars/avatar_events.h"
#include "backend/account/user_configuration.h"
#include "backend/avatars/avatar_configuration.h"
#include "backend/avatars/avatars_server.h"
#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"
#include "framework/events/channels.h"

namespace Mirrorling {

/// Opens the avatars of received links, at once and at every later start, and shares the selected avatar's own link.
class AvatarDeepLinkEvent final : public SceneComponent {
public:
    static void Describe(Type<AvatarDeepLinkEvent>& type);

    /// In the order of first receipt.
    static std::vector<std::string> GetLinkedAvatarsFromPrefs();

    /// The selected avatar's link, or "" when the backend gives no token for it.
    Task<std::string> DeepLinkCreate();
    Task<std::optional<std::string>> GetAvatarConstToken(std::string avatarId);
    Routine<> DynamicLinkCreateAndShare();

private:
    void OnStart() override;
    void OnDeepLink(const std::string& receivedLink);
    Task<> ShareDynamicLink(std::string url);

    Ref<AvatarsServer> server;
    Ref<UserConfiguration> user;
    Ref<AvatarConfigurationSelectEvent> avatarSelectEvent;
    Ref<StringTwoStateEvent> dynamicLinkCreateEvent;
    Ref<StringObjectEvent> avatarDeepLinkEvent, avatarsFactoryAvatarDeepLinked;
    Ref<TwoStateEvents<Ref<AvatarConfiguration>>> avatarCreateEvents;
    Ref<TwoStateEvents<std::string>> createDynamicLinkButtonEvent;
    std::string buttonId;
    std::string shareText;  // goes in front of the link
    /// The selected avatar's link couldn't be made, so nothing was shared.
    EngineEvent<> onShareFailed;
};

}  // namespace Mirrorling
