#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/ordered_map.h"

namespace Messaging {

/// A deep link: its kind, which its path names, and its query. Nothing is escaped or unescaped either way.
struct LinkData {
    enum class LinkType { Unknown = -1, Avatar, Vendor, AvatarAndVendor };

    /// The paths, in the order of `LinkType`.
    static constexpr std::array<std::string_view, 3> LinkTypeList{"/deeplink/avatar", "/deeplink/vendor",
                                                                  "/deeplink/avatar_and_vendor"};

    /// Nothing for a text that is no absolute URL or repeats a key. Scheme and host may be any.
    static std::optional<LinkData> FromLink(std::string_view link);
    static LinkData OfAvatar(std::string avatarId, std::string token);
    /// The link as it may be logged: without its token's value, and without the parts of the query that can't be read.
    static std::string WithoutToken(std::string_view link);

    /// A type that has no path is written as `Avatar`.
    std::string ToLink() const;
    /// Empty for a missing key.
    std::string Get(const std::string& key) const;
    /// The type and the query for the log, without the token's value.
    std::string Summary() const;

    LinkType Type = LinkType::Avatar;
    Mirrorling::OrderedMap<std::string, std::string> LinkQuery;
};

}  // namespace Messaging
