/*
 * Routes received deep links to the channel for their type and turns long links into short ones on
 * request. Both directions are connected only once the link service is initialized. A request
 * arrives on the primary side of dynamicLinkCreateEvent and is answered with a short link, or an
 * empty text on failure, to those who listened on the secondary side when it came in.
 */
#include "accounts/messaging/deep_link_handler.h"

#include "accounts/messaging/link_data.h"
#include "core/log.h"

namespace Mirrorling {

using Messaging::LinkData;

MIRRORLING_REGISTER(DeepLinkHandler);

void DeepLinkHandler::Describe(Type<DeepLinkHandler>& type) {
    using Self = DeepLinkHandler;
    type.Field("dynamicLinkCreateEvent", &Self::dynamicLinkCreateEvent);
    type.Field("avatarDeepLinkEvent", &Self::avatarDeepLinkEvent);
    type.Field("vendorDeepLinkEvent", &Self::vendorDeepLinkEvent);
    type.Field("avatarVendorDeepLinkEvent", &Self::avatarVendorDeepLinkEvent);
}

void DeepLinkHandler::OnStart() {
    if (!vendorDeepLinkEvent || !avatarDeepLinkEvent || !dynamicLinkCreateEvent) {
        return Log::Error("There is no attached Events. Please check DeepLinkHandler");
    }
    Connect();
}

Routine<> DeepLinkHandler::Connect() {
    co_await _service.Initialize();
    _service.OnDeepLinkReceived.Add(this, &DeepLinkHandler::OnDeepLink);
    dynamicLinkCreateEvent->OnPrimaryEvent.Add(this, &DeepLinkHandler::OnDynamicLinkCreate);
}

void DeepLinkHandler::OnDeepLink(const std::string& link) {
    const std::optional<LinkData> data = LinkData::FromLink(link);
    // FromLink gives no data for a link it can't parse, and such a link is sent to no channel.
    if (!data) return Log::Error("Malformed deep link: it is no absolute URL, or repeats a key");
    // The token is left out of the log, while the channels below get the link whole and parse it
    // themselves.
    Log::Message("Received deep link:\nOriginalString: {}\n{}", LinkData::WithoutToken(link), data->Summary());

    switch (data->Type) {
        case LinkData::LinkType::Avatar: return avatarDeepLinkEvent->Invoke(link);
        case LinkData::LinkType::Vendor: return vendorDeepLinkEvent->Invoke(link);
        case LinkData::LinkType::AvatarAndVendor: return avatarVendorDeepLinkEvent->Invoke(link);
        case LinkData::LinkType::Unknown: return Log::Error("Deep link type unknown!");
    }
}

// The log line cuts the link at the last slash before any query: "host/AbC?d=1" is logged as
// "host/...". Without a query the search starts at the end.
Task<std::string> DeepLinkHandler::DynamicLinkCreate(std::string deepLink) {
    const std::string link = co_await _service.CreateDynamicLink(std::move(deepLink));
    // Its code opens the avatar just as the token does.
    Log::Message("Created short dynamic link:\n{}/...", link.substr(0, link.rfind('/', link.find('?'))));
    co_return link;
}

Routine<> DeepLinkHandler::OnDynamicLinkCreate(std::string deepLink) {
    // Must come before the first co_await: AvatarDeepLinkEvent removes its listener as soon as the
    // invoking call returns. The snapshot also keeps listeners of a later request from getting
    // this answer.
    const auto askers = dynamicLinkCreateEvent->OnSecondaryEvent.TakeSnapshot();
    std::string link;
    try {
        link = co_await DynamicLinkCreate(std::move(deepLink));
    } catch (const std::exception& error) {
        // The askers are answered all the same, with no link, so that they can tell the user.
        Log::Warning("Can't make a short link: {}", error.what());
    }
    // If the request threw, link is still empty here, and ShareDynamicLink takes that as a
    // failure.
    askers(link);
}

}  // namespace Mirrorling
