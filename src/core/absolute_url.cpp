/*
 * Cuts a URL into its parts from left to right. `TakeUntil` shortens the remaining text at each
 * step, so the order of the steps in `Parse` matters.
 */
#include "core/absolute_url.h"

#include <algorithm>
#include <cctype>

namespace Mirrorling {
namespace {

// A letter must come first: "coap+tcp" passes, "3d" doesn't.
bool IsScheme(std::string_view text) {
    const auto allowed = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front())) &&
           std::ranges::all_of(text, allowed);
}

/// Takes what comes before the first of the delimiters off the text.
std::string TakeUntil(std::string_view& text, std::string_view delimiters) {
    // When no delimiter is found, the whole text is taken and nothing remains.
    const std::string taken(text.substr(0, text.find_first_of(delimiters)));
    text.remove_prefix(taken.size());
    return taken;
}

}  // namespace

std::optional<AbsoluteUrl> AbsoluteUrl::Parse(std::string_view text) {
    constexpr std::string_view kAfterScheme = "://";
    if (std::ranges::any_of(text, [](unsigned char c) { return c == ' ' || std::iscntrl(c); })) return std::nullopt;

    AbsoluteUrl url;
    url.scheme = TakeUntil(text, ":");
    if (!IsScheme(url.scheme) || !text.starts_with(kAfterScheme)) return std::nullopt;
    text.remove_prefix(kAfterScheme.size());
    url.host = TakeUntil(text, "/?#");
    if (url.host.empty()) return std::nullopt;
    url.path = text.starts_with('/') ? TakeUntil(text, "?#") : "/";
    // Only "#" ends a query, so "?a?b" gives "a?b". A fragment is left behind unread.
    if (text.starts_with('?')) url.query = TakeUntil(text, "#").substr(1);
    return url;
}

}  // namespace Mirrorling
