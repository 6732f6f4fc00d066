/*
 * Encodes and decodes parts of URLs and decides which link is handed on for opening. `LinkToOpen`
 * returns links of other schemes as they stand but rebuilds a mail link from its parts: the
 * address is decoded and checked, and of the query only a subject and a body are carried over. A
 * mail link whose address doesn't pass gives nothing.
 */
#include "core/url.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Mirrorling {

std::optional<std::string> EncodeUrlComponent(std::string_view text) {
    // Dots are left unencoded below, so these two would come out unchanged, and as a path segment
    // they mean the current and the parent directory.
    if (text == "." || text == "..") return std::nullopt;
    std::string encoded;
    for (const unsigned char c : text) {
        if ((c < 0x80 && std::isalnum(c)) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            // Works per byte, so "é" in UTF-8 becomes "%C3%A9".
            encoded += fmt::format("%{:02X}", c);
        }
    }
    return encoded;
}

std::string DecodeUrlComponent(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        unsigned char byte = 0;
        // Both digits must be read: "%41" becomes "A", while "%4g" or a "%" near the end is kept
        // literally, one character at a time. A plus sign stays a plus sign.
        const bool escaped = text.size() >= 3 && text[0] == '%' &&
                             std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        decoded += escaped ? static_cast<char>(byte) : text[0];
        text.remove_prefix(escaped ? 3 : 1);
    }
    return decoded;
}

std::string WithoutQuery(std::string_view url) {
    return std::string(url.substr(0, url.find_first_of("?#")));
}

namespace {

constexpr std::string_view kMailto = "mailto:";

bool StartsWithoutCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool OneOf(std::string_view set, char c) {
    return set.find(c) != std::string_view::npos;
}

bool IsAsciiAlnum(char c) {
    return static_cast<unsigned char>(c) < 0x80 && std::isalnum(static_cast<unsigned char>(c));
}

/// One address, without a name, a comment or a second address beside it. None at all is allowed too.
bool IsPlainAddress(std::string_view address) {
    if (address.empty()) return true;
    const size_t at = address.find('@');
    if (at == 0 || at == std::string_view::npos || at + 1 == address.size()) return false;
    const std::string_view local = address.substr(0, at), domain = address.substr(at + 1);
    const bool localFits = std::ranges::all_of(local, [](char c) { return IsAsciiAlnum(c) || OneOf("._+-'", c); });
    const bool domainFits = std::ranges::all_of(domain, [](char c) { return IsAsciiAlnum(c) || c == '.' || c == '-'; });
    return localFits && domainFits && domain.front() != '.' && domain.front() != '-' && domain.back() != '.';
}

/// A query value as it stands, with whatever a mail program could read as a further part encoded.
std::string QueryValue(std::string_view value) {
    std::string kept;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // An escape that is already complete is kept, or "%26" would turn into "%2526". A lone
        // percent sign is encoded, so "100%" becomes "100%25".
        const bool escape = c == '%' && i + 2 < value.size() &&
                            std::isxdigit(static_cast<unsigned char>(value[i + 1])) &&
                            std::isxdigit(static_cast<unsigned char>(value[i + 2]));
        if (IsAsciiAlnum(c) || OneOf("-_.~+!$'()*,;:@/", c) || escape) {
            kept += c;
        } else {
            kept += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return kept;
}

}  // namespace

std::optional<std::string> LinkToOpen(std::string_view url) {
    if (!StartsWithoutCase(url, kMailto)) return std::string(url);
    std::string_view rest = url.substr(kMailto.size());
    rest = rest.substr(0, rest.find('#'));
    const size_t question = rest.find('?');
    // Decoded before the check, so that an encoded comma is judged as a comma and refused.
    const std::string address = DecodeUrlComponent(rest.substr(0, question));
    if (!IsPlainAddress(address)) return std::nullopt;

    std::string link = std::string(kMailto) + address;
    bool subject = false, body = false;
    std::string_view query = question == std::string_view::npos ? "" : rest.substr(question + 1);
    while (!query.empty()) {
        const std::string_view pair = query.substr(0, query.find('&'));
        // The last pair has no "&" after it, so skipping one more character must be capped at what
        // is left.
        query.remove_prefix(std::min(query.size(), pair.size() + 1));
        const size_t equals = pair.find('=');
        if (equals == std::string_view::npos) continue;
        std::string name = DecodeUrlComponent(pair.substr(0, equals));
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name != "subject" && name != "body") continue;
        bool& seen = name == "subject" ? subject : body;
        // The first subject and the first body count; repeats are dropped.
        if (seen) continue;
        // The flags are still unset for the first part kept, which therefore gets "?".
        // "?cc=x&Subject=Hi&body=a" ends up as "?subject=Hi&body=a". Setting `seen` before this
        // line would give "&" instead.
        link += (subject || body ? "&" : "?") + name + "=" + QueryValue(pair.substr(equals + 1));
        seen = true;
    }
    return link;
}

}  // namespace Mirrorling
