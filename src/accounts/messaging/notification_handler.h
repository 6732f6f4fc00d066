#pragma once

#include "accounts/messaging/push_notifications.h"
#include "framework/events/channels.h"

namespace Messaging {

/// Raises, for a push notification, the channels that the app's own watchers would raise at their next poll.
class NotificationHandler final : public SceneComponent {
public:
    static void Describe(Type<NotificationHandler>& type);

    Routine<> AvatarStatusNotification(Notification notification);
    void GtaStatusNotification(const Notification& notification);
    /// Acts as if the backend had reported that avatar as ready.
    void ReceiveFakeNotification(const std::string& avatarId);

private:
    void OnStart() override;
    void Dispatch(const Notification& notification);

    Ref<PushNotifications> pushNotifications;
    Ref<Vorn::AvatarsSDK::Configurations::AvatarsServer> server;
    Ref<Vorn::AvatarsSDK::Configurations::UserConfiguration> user;
    Ref<StringTwoStateEvent> avatarProcessingEvent;
    Ref<StringObjectEvent> avatarFailedProcessingEvent;
    Ref<StringTwoStateEvent> gtaCreateExportEvent;
    Ref<StringObjectEvent> gtaCreateExportFailedEvent;
};

}  // namespace Messaging
