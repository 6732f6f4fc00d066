#include "accounts/messaging/notification_handler.h"

#include "core/json.h"
#include "core/log.h"
#include "core/text.h"

namespace Messaging {
namespace {

using NotificationType = Notification::NotificationType;

constexpr const char* kAvatarId = "avatar_id";
constexpr const char* kStatus = "status";
constexpr const char* kSuccess = "ok";

}  // namespace

MIRRORLING_REGISTER(NotificationHandler);

void NotificationHandler::Describe(Type<NotificationHandler>& type) {
    using Self = NotificationHandler;
    type.Field("pushNotifications", &Self::pushNotifications).Field("server", &Self::server).Field("user", &Self::user);
    type.Field("avatarProcessingEvent", &Self::avatarProcessingEvent);
    type.Field("avatarFailedProcessingEvent", &Self::avatarFailedProcessingEvent);
    type.Field("gtaCreateExportEvent", &Self::gtaCreateExportEvent);
    type.Field("gtaCreateExportFailedEvent", &Self::gtaCreateExportFailedEvent);
    type.Method("ReceiveFakeNotification", &Self::ReceiveFakeNotification);
}

void NotificationHandler::OnStart() {
    pushNotifications->OnNotificationReceived.Add(this, &NotificationHandler::Dispatch);
}

void NotificationHandler::Dispatch(const Notification& notification) {
    if (notification.Type == NotificationType::AvatarStatus) AvatarStatusNotification(notification);
    if (notification.Type == NotificationType::GtaVStatus) GtaStatusNotification(notification);
}

Routine<> NotificationHandler::AvatarStatusNotification(Notification notification) {
    const std::string* avatarId = notification.Data.Find(kAvatarId);
    if (!avatarId) co_return;
    // Refreshes the client's record of the scan, which the listeners read.
    try {
        co_await server->UserAvatar().GetAvatarScanData(user, *avatarId);
    } catch (const std::exception& error) {
        // The record can't be trusted now, so the watch of the avatar reads it afresh and tells how it ended.
        Log::Warning("The scan of a pushed avatar can't be read: {}", error.what());
        avatarProcessingEvent->InvokePrimary(*avatarId);
        co_return;
    }

    const std::string* status = notification.Data.Find(kStatus);
    if (!status || Contains(*status, kSuccess)) {
        avatarProcessingEvent->InvokeSecondary(*avatarId);
    } else {
        avatarFailedProcessingEvent->Invoke(*avatarId);
    }
}

void NotificationHandler::GtaStatusNotification(const Notification& notification) {
    const std::string* avatarId = notification.Data.Find(kAvatarId);
    const std::string* status = notification.Data.Find(kStatus);
    if (!avatarId || !status) return;
    if (Contains(*status, kSuccess)) {
        gtaCreateExportEvent->InvokeSecondary(*avatarId);
    } else {
        gtaCreateExportFailedEvent->Invoke(*avatarId);
    }
}

void NotificationHandler::ReceiveFakeNotification(const std::string& avatarId) {
    AvatarStatusNotification({.Type = NotificationType::AvatarStatus,
                              .Body = Json::Write(Value::Map({{kStatus, kSuccess}, {kAvatarId, avatarId}})),
                              .Data = {{kStatus, kSuccess}, {kAvatarId, avatarId}}});
}

}  // namespace Messaging
