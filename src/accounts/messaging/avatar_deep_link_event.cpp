/*
 * Remembers received avatar links in the preferences and shares a link to the selected avatar. A
 * received link is checked, passed to the avatars factory as an id and token, and saved; at start
 * the saved links take the same path again. Deleting an avatar removes its links. For sharing, a
 * token is requested from the backend and put into a long link, which goes out on
 * dynamicLinkCreateEvent; the answer on that channel's secondary side is what gets shared.
 */
#include "accounts/messaging/avatar_deep_link_event.h"

#include <algorithm>
#include <cctype>

#include "accounts/messaging/link_data.h"
#include "backend/endpoint.h"
#include "core/app_run.h"
#include "core/json.h"
#include "core/log.h"
#include "core/text.h"
#include "platform/preferences/preferences.h"
#include "platform/share/share_sheet.h"

namespace Mirrorling {
namespace {

using Messaging::LinkData;

constexpr std::string_view kLinksKey = "linked_avatars";
constexpr std::string_view kSeparator = "|";
constexpr std::string_view kEscapedSeparator = "%7C";

void SetAvatarToPrefs(const std::string& link) {
    std::vector<std::string> links = AvatarDeepLinkEvent::GetLinkedAvatarsFromPrefs();
    // A known link returns before anything is written, so the replay at start leaves the saved
    // list and its order as they are.
    if (std::ranges::find(links, link) != links.end()) return;
    links.push_back(link);
    Preferences::Current().SetString(kLinksKey, Join(links, kSeparator));

    // The tokens are taken out of the local copy for the log. This has to come after SetString, or
    // the links would be saved without their tokens.
    for (std::string& logged : links) logged = LinkData::WithoutToken(logged);
    Log::Message("Saved avatar deeplink: {}", Join(links, kSeparator));
}

/// Drops every link to the avatar: one that stayed would bring it back at the next start.
void DeleteAvatarFromPrefs(const Ref<AvatarConfiguration>& deleted) {
    std::vector<std::string> links = AvatarDeepLinkEvent::GetLinkedAvatarsFromPrefs();
    const auto opensIt = [&](const std::string& link) {
        const std::optional<LinkData> data = LinkData::FromLink(link);
        // The parsed id is compared, not the link's text, so links to one avatar with different
        // tokens all go. A link that can't be parsed is kept.
        return data && data->Get("avatar_id") == deleted->id;
    };
    if (std::erase_if(links, opensIt) > 0) Preferences::Current().SetString(kLinksKey, Join(links, kSeparator));
}

/// Whether a reply, without its quotes, can be a token. The token goes into the link as it is, so nothing in it may
/// change what the link says; and a gateway's page, `null` or `{}` is no token.
bool IsToken(std::string_view text) {
    // The cast matters because std::isalnum is undefined for a negative char, which bytes above
    // 127 can be.
    const auto tokenCharacter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) ||
               std::string_view("-._~+/=").find(c) != std::string_view::npos;
    };
    // "null" needs its own test because it consists of letters only; "{}" already fails on its
    // braces.
    return !text.empty() && text != "null" && std::ranges::all_of(text, tokenCharacter);
}

}  // namespace

MIRRORLING_REGISTER(AvatarDeepLinkEvent);

void AvatarDeepLinkEvent::Describe(Type<AvatarDeepLinkEvent>& type) {
    using Self = AvatarDeepLinkEvent;
    type.Field("server", &Self::server).Field("user", &Self::user).Field("avatarSelectEvent", &Self::avatarSelectEvent);
    type.Field("dynamicLinkCreateEvent", &Self::dynamicLinkCreateEvent);
    type.Field("avatarDeepLinkEvent", &Self::avatarDeepLinkEvent);
    type.Field("avatarsFactoryAvatarDeepLinked", &Self::avatarsFactoryAvatarDeepLinked);
    type.Field("avatarCreateEvents", &Self::avatarCreateEvents);
    type.Field("createDynamicLinkButtonEvent", &Self::createDynamicLinkButtonEvent);
    type.Field("buttonId", &Self::buttonId).Field("shareText", &Self::shareText);
    type.Field("onShareFailed", &Self::onShareFailed);
}

std::vector<std::string> AvatarDeepLinkEvent::GetLinkedAvatarsFromPrefs() {
    std::vector<std::string> links = Split(Preferences::Current().GetString(kLinksKey), kSeparator);
    // Drops empty parts, so the replay in OnStart never hands a blank link to OnDeepLink.
    std::erase(links, "");
    return links;
}

void AvatarDeepLinkEvent::OnStart() {
    if (!server || !user || !avatarSelectEvent || !dynamicLinkCreateEvent || !avatarDeepLinkEvent ||
        !createDynamicLinkButtonEvent || !avatarCreateEvents) {
        return Log::Error("There is no attached Events. Please check AvatarDeepLinkEvent");
    }
    avatarDeepLinkEvent->OnEvent.Add(this, &AvatarDeepLinkEvent::OnDeepLink);
    // Other buttons may use the same channel, so only the id set in content starts a share.
    createDynamicLinkButtonEvent->OnPrimaryEvent.Add(this, [this](const std::string& id) {
        if (id == buttonId) DynamicLinkCreateAndShare();
    });
    avatarCreateEvents->OnSecondaryEvent.Add(this, DeleteAvatarFromPrefs);
    // The loop runs over its own copy of the list, while OnDeepLink reads the preferences again
    // and finds each link already there.
    for (const std::string& link : GetLinkedAvatarsFromPrefs()) OnDeepLink(link);
}

void AvatarDeepLinkEvent::OnDeepLink(const std::string& receivedLink) {
    // The saved list is joined with "|", so a bar inside a link would cut it in two at the next
    // read: "a|b" becomes "a%7Cb". A link that comes from the list has no bar left and passes
    // unchanged.
    const std::string link = ReplaceAll(receivedLink, kSeparator, kEscapedSeparator);
    // A malformed link becomes a default LinkData and goes through the same check as one that
    // lacks its keys.
    const LinkData data = LinkData::FromLink(link).value_or(LinkData());
    const std::string avatarId = data.Get("avatar_id");
    const std::string token = data.Get("token");
    if (avatarId.empty() || token.empty()) {
        return Log::Error("OnDeepLink Avatar: check if 'avatar_id' and 'token' exists");
    }
    // Id "42" with token "abc" is sent as "42&abc".
    avatarsFactoryAvatarDeepLinked->Invoke(avatarId + "&" + token);
    SetAvatarToPrefs(link);
}

// Gives nullopt both when the request fails and when the reply can't be a token, so the caller has
// one case to handle. The id is taken by value because the coroutine outlives the call's
// arguments.
Task<std::optional<std::string>> AvatarDeepLinkEvent::GetAvatarConstToken(std::string avatarId) {
    const Value body = Value::Map({{"avatars_ids", Value::List({avatarId})}});
    const Vorn::Endpoint endpoint(server->Url(), "/v2/user_avatars/gen_const_token");
    const Vorn::Reply reply = co_await endpoint.PostJson(Json::Write(body), user->AuthorizationHeader());
    if (!reply) co_return std::nullopt;
    // The reply arrives as a quoted string: "abc" with its quotes becomes abc.
    std::string token = ReplaceAll(*reply, "\"", "");
    if (!IsToken(token)) {
        Log::Warning("The reply with the avatar's token can't be read");
        co_return std::nullopt;
    }
    co_return token;
}

Task<std::string> AvatarDeepLinkEvent::DeepLinkCreate() {
    // With no avatar selected there is nothing to link to, as when the backend gives no token.
    const Ref<AvatarConfiguration> selected = avatarSelectEvent->LastPrimary();
    // The reference is held across the wait, so the link below names the avatar the token was made
    // for, even if the selection changes meanwhile.
    const std::string token = selected ? (co_await GetAvatarConstToken(selected->id)).value_or("") : "";
    if (token.empty()) {
        Log::Error("Something went wrong when getting the token");
        co_return "";
    }
    co_return LinkData::OfAvatar(selected->id, token).ToLink();
}

Routine<> AvatarDeepLinkEvent::DynamicLinkCreateAndShare() {
    const std::string link = co_await DeepLinkCreate();
    if (link.empty()) co_return onShareFailed.Invoke();

    // The answer goes to whoever listens during the request, so each request is shared exactly once.
    dynamicLinkCreateEvent->OnSecondaryEvent.Add(this, &AvatarDeepLinkEvent::ShareDynamicLink);
    // DeepLinkHandler notes the listeners as soon as it is invoked and answers them later, so the
    // subscription can be removed right after this call. Left in place, it would also receive the
    // answers to later requests.
    dynamicLinkCreateEvent->InvokePrimary(link);
    dynamicLinkCreateEvent->OnSecondaryEvent.Remove(this, &AvatarDeepLinkEvent::ShareDynamicLink);
}

Task<> AvatarDeepLinkEvent::ShareDynamicLink(std::string url) {
    // An empty url is how DeepLinkHandler reports that it couldn't make a short link.
    if (url.empty()) {
        Log::Error("ShareDynamicLink: url for sharing is null or empty");
        co_return onShareFailed.Invoke();
    }
    co_await Service<ShareSheet>().Share({.texts = {shareText + url}});
}

}  // namespace Mirrorling
