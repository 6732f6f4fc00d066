#pragma once

#include <array>

#include "backend/account/user_configuration.h"
#include "backend/avatars/avatars_server.h"
#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"
#include "platform/push/push_client.h"

namespace Messaging {

using namespace Mirrorling;

struct Notification {
    enum class NotificationType { Unknown = -1, AvatarStatus, GtaVStatus, NewChatMessage, ClothRetargetStatus };

    /// The wire values, in the order of the types.
    static constexpr std::array<std::string_view, 4> NotificationTypeList = {
        "avatar_status", "gtav_status", "new_chat_message", "cloth_retarget_status"};

    NotificationType Type = NotificationType::Unknown;
    std::string Title, Body;
    OrderedMap<std::string, std::string> Data;
};

/// Turns push messages into notifications, and binds this device to the signed-in user.
class PushNotifications final : public SceneComponent {
public:
    static void Describe(Type<PushNotifications>& type);

    Routine<> Initialize();
    Routine<> BindDevice();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const PushMessage& message);

    CallbackList<Notification> OnNotificationReceived;

private:
    void OnStart() override { Initialize(); }

    Ref<Vorn::AvatarsSDK::Configurations::AvatarsServer> server;
    Ref<Vorn::AvatarsSDK::Configurations::UserConfiguration> user;
    /// For content to bind the device again.
    EngineEvent<> onTokenChanged;
    std::string _registrationToken;
};

}  // namespace Messaging
