#include "accounts/messaging/notification_handler.h"

#include "core/json.h"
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
    const std::string* found = notification.Data.Find(kAvatarId);
    if (!found) co_return;
    const std::string avatarId = *found;
    const std::string* status = notification.Data.Find(kStatus);
    const bool succeeded = !status || Contains(*status, kSuccess);
    // The factory builds the finished avatar from the client's record, which a watch may have refreshed already.
    const auto known = server->UserAvatar().FindAvatar(user->UserId(), avatarId);
    bool toldReady = known && known->Scan && known->Scan->status == ScanStatus::CalcOk;

    // Nothing when the record can't be had, also when its reply can't be read.
    const std::shared_ptr<ScanMetaData> scan = co_await server->UserAvatar().GetAvatarScanData(user, avatarId);

    // A watch may have told of it while the record was on its way.
    toldReady = toldReady || avatarProcessingEvent->LastSecondary() == avatarId;
    if (!succeeded) {
        avatarFailedProcessingEvent->Invoke(avatarId);
    } else if (scan && scan->status == ScanStatus::CalcOk) {
        if (!toldReady) avatarProcessingEvent->InvokeSecondary(avatarId);
    } else if (known && !toldReady) {
        // Announced on a record that isn't the finished one, the avatar would be built unfinished. Its watch reads the
        // scan until it can, and tells how it ended. One of another account, or deleted, is left alone.
        avatarProcessingEvent->InvokePrimary(avatarId);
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
