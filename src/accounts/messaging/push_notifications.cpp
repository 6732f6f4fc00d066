/*
 * Turns what the push client delivers into notifications and a registration token, and sends that
 * token to the backend. `Initialize` subscribes once cloud services are ready and the permission
 * request has ended; from then on messages flow to `OnNotificationReceived`. `BindDevice` uses the
 * token that `OnTokenReceived` stored, or asks the client for one.
 */
#include "accounts/messaging/push_notifications.h"

#include "accounts/signin/cloud_services_manager.h"
#include "core/app_run.h"
#include "core/log.h"
#include "core/text.h"
#include "core/url.h"
#include "framework/web/requests.h"

namespace Messaging {
namespace {

using NotificationType = Notification::NotificationType;

// The position in the list is the enum's value: "gtav_status" at index 1 gives `GtaVStatus`. A
// missing or unlisted "_type" gives `Unknown`, and the notification is still passed on.
NotificationType TypeOfData(const OrderedMap<std::string, std::string>& data) {
    const auto& known = Notification::NotificationTypeList;
    const std::string* written = data.Find("_type");
    const auto found = written ? std::ranges::find(known, *written) : known.end();
    return found == known.end() ? NotificationType::Unknown : static_cast<NotificationType>(found - known.begin());
}

const char* NameOf(NotificationType type) {
    constexpr const char* kNames[] = {"-1", "AvatarStatus", "GtaVStatus", "NewChatMessage", "ClothRetargetStatus"};
    // The shift by one puts `Unknown`, which is -1, at index 0. A new type needs its name here at
    // the matching place.
    return kNames[static_cast<int>(type) + 1];
}

}  // namespace

MIRRORLING_REGISTER(PushNotifications);

void PushNotifications::Describe(Type<PushNotifications>& type) {
    type.Field("server", &PushNotifications::server).Field("user", &PushNotifications::user);
    type.Field("onTokenChanged", &PushNotifications::onTokenChanged);
    type.Method("BindDevice", &PushNotifications::BindDevice);
}

Routine<> PushNotifications::Initialize() {
    co_await CloudServices::CloudServicesManager::Init();
    PushClient& client = Service<PushClient>();
    co_await client.RequestPermission();
    client.onToken.Add(this, &PushNotifications::OnTokenReceived);
    client.onMessage.Add(this, &PushNotifications::OnMessageReceived);
}

void PushNotifications::OnTokenReceived(const std::string& token) {
    Log::Message("TokenReceived: ");
    // `std::exchange` stores the new token and hands back the old one, so content hears of a
    // change but not of the same token delivered again.
    if (std::exchange(_registrationToken, token) != token) onTokenChanged.Invoke();
}

void PushNotifications::OnMessageReceived(const PushMessage& message) {
    // The type is read from the data, so a message with only a title and a body ends here and
    // reaches no listener.
    if (!message.data) return Log::Warning("Warning: OnMessageReceived e.Message.Data is null");
    const Notification notification{TypeOfData(*message.data), message.title, message.body, *message.data};

    std::vector<std::string> pairs;
    for (const auto& [key, value] : notification.Data) pairs.push_back(fmt::format("[{}, {}]", key, value));
    Log::Message("Push notification received:\nType: {}\nTitle: {}\nBody: {}\nData: {}", NameOf(notification.Type),
                 notification.Title, notification.Body, Join(pairs, "\n"));
    OnNotificationReceived(notification);
}

Routine<> PushNotifications::BindDevice() {
    if (user->UserId().empty()) co_return;
    if (_registrationToken.empty()) _registrationToken = co_await Service<PushClient>().GetToken();
    const auto token = EncodeUrlComponent(_registrationToken), userId = EncodeUrlComponent(user->UserId());
    // Encoding may give nothing, so both results are checked before they are dereferenced below.
    if (_registrationToken.empty() || !token || !userId) co_return;

    // Builds the address twice: once with the real values for the request, once for the log with
    // the token left out.
    const auto uri = [&](std::string_view shownToken, std::string_view shownUser) {
        return fmt::format("{}/v1/bind_device?firebase_id={}&user_id={}", server->Url(), shownToken, shownUser);
    };
    // After a QR connection the user id is the access token.
    const std::string loggedUri = uri("", user->UserId() == user->access_token ? "" : *userId);
    const WebRequest request = co_await Requests::Put(uri(*token, *userId), "null", user->AuthorizationHeader());
    Log::Message("BindDevice. Uri: {} msg: null", loggedUri);
    // A failed request is logged and not repeated here.
    if (!Requests::Success(request)) Log::Message(request.error);
}

}  // namespace Messaging
