#include "core/url.h"

#include <fmt/core.h>

#include <cctype>
#include <charconv>

namespace Mirrorling {

std::optional<std::string> EncodeUrlComponent(std::string_view text) {
    if (text == "." || text == "..") return std::nullopt;
    std::string encoded;
    for (const unsigned char c : text) {
        if ((c < 0x80 && std::isalnum(c)) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += fmt::format("%{:02X}", c);
        }
    }
    return encoded;
}

std::string DecodeUrlComponent(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        unsigned char byte = 0;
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

}  // namespace Mirrorling
