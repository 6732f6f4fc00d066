/*
 * Reads deep links into a type and an ordered query, and writes them back as text. `FromLink` and
 * `ToLink` both rely on the position of a path in `LinkTypeList` being the value of its
 * `LinkType`. The two forms meant for the log pass their query through `HideToken` first.
 */
#include "accounts/messaging/link_data.h"

#include <fmt/core.h>

#include <algorithm>

#include "accounts/messaging/deep_link_settings.h"
#include "core/absolute_url.h"
#include "core/text.h"
#include "core/url.h"

namespace Messaging {

using namespace Mirrorling;

namespace {

using Query = OrderedMap<std::string, std::string>;

constexpr std::array<std::string_view, 3> kTypeNames{"Avatar", "Vendor", "AvatarAndVendor"};

std::string QueryText(const Query& query) {
    std::string text;
    // The text is still empty at the first pair, which therefore gets "?": the pairs id=A and x=B
    // give "?id=A&x=B", and an empty query gives "".
    for (const auto& [key, value] : query) text += fmt::format("{}{}={}", text.empty() ? '?' : '&', key, value);
    return text;
}

Query HideToken(Query query) {
    if (std::string* token = query.Find("token")) *token = "...";
    return query;
}

}  // namespace

std::optional<LinkData> LinkData::FromLink(std::string_view link) {
    const std::optional<AbsoluteUrl> url = AbsoluteUrl::Parse(link);
    if (!url) return std::nullopt;

    LinkData data;
    for (const std::string& part : Split(ReplaceAll(url->query, "?", ""), "&")) {
        const std::vector<std::string> pair = Split(part, "=");
        // "flag" splits into one piece and "a=b=c" into three, so both are skipped while the rest
        // of the link is still read.
        if (pair.size() != 2) continue;
        if (data.LinkQuery.Contains(pair[0])) return std::nullopt;
        data.LinkQuery[pair[0]] = pair[1];
    }
    // "/stage/deeplink/vendor" becomes "/deeplink/vendor", found at index 1, which is `Vendor`.
    const auto path = std::ranges::find(LinkTypeList, ReplaceAll(url->path, "/stage", ""));
    data.Type = path == LinkTypeList.end() ? LinkType::Unknown : static_cast<LinkType>(path - LinkTypeList.begin());
    return data;
}

LinkData LinkData::OfAvatar(std::string avatarId, std::string token) {
    return {LinkType::Avatar, {{"avatar_id", std::move(avatarId)}, {"token", std::move(token)}}};
}

std::string LinkData::WithoutToken(std::string_view link) {
    const std::optional<LinkData> data = FromLink(link);
    return WithoutQuery(link) + (data ? QueryText(HideToken(data->LinkQuery)) : "");
}

std::string LinkData::ToLink() const {
    const auto index = static_cast<std::size_t>(Type);
    // `Unknown` is -1, which turns into the largest `size_t`, fails the bound check and so takes
    // index 0.
    const std::string_view path = LinkTypeList[index < LinkTypeList.size() ? index : 0];
    return fmt::format("{}{}{}", DeepLinkSettings::InnerLinkPrefix(), path, QueryText(LinkQuery));
}

std::string LinkData::Get(const std::string& key) const {
    const std::string* value = LinkQuery.Find(key);
    return value ? *value : "";
}

std::string LinkData::Summary() const {
    std::vector<std::string> pairs;
    for (const auto& [key, value] : HideToken(LinkQuery)) pairs.push_back(fmt::format("[{}, {}]", key, value));
    const std::string_view type = Type == LinkType::Unknown ? "-1" : kTypeNames.at(static_cast<std::size_t>(Type));
    return fmt::format("Type: {}\nLinkQuery: {}", type, Join(pairs, "\n"));
}

}  // namespace Messaging
