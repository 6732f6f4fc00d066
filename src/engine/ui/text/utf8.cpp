/*
 * Converts between UTF-8 and code points, replacing malformed input when decoding.
 */
#include "engine/ui/text/utf8.h"

#include <bit>

namespace Mirrorling {

std::u32string DecodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    // Smallest code point per sequence length, to reject overlong forms: C0 80 decodes to 0, below
    // 0x80.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::u32string result;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        // The leading ones give the length: 0 is ASCII, 1 a stray continuation byte. C3 A9 has
        // two, so 3 << 6 | 0x29 makes 0xE9.
        const int length = std::countl_one(lead);
        if (length < 2 || length > 4) {
            result += length == 0 ? lead : kReplacement;
            continue;
        }
        char32_t character = lead & (0x7F >> length);
        int read = 1;
        // Stops before a byte that doesn't continue the sequence, so that byte is decoded on its
        // own next.
        for (; read < length && i < text.size() && (text[i] & 0xC0) == 0x80; ++read) {
            character = character << 6 | (text[i++] & 0x3F);
        }
        const bool surrogate = character >= 0xD800 && character < 0xE000;
        const bool valid = read == length && character >= kSmallest[length] && character <= 0x10FFFF && !surrogate;
        result += valid ? character : kReplacement;
    }
    return result;
}

std::string EncodeUtf8(std::u32string_view text) {
    constexpr unsigned kLeads[] = {0, 0xC0, 0xE0, 0xF0};
    std::string result;
    for (const char32_t character : text) {
        // 0x20AC has two trailing bytes and becomes E2 82 AC.
        const int trailing = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
        result += static_cast<char>(kLeads[trailing] | character >> (6 * trailing));
        for (int i = trailing - 1; i >= 0; --i) result += static_cast<char>(0x80 | (character >> (6 * i) & 0x3F));
    }
    return result;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    // Code points from 0x10000 up need a surrogate pair.
    for (const char32_t character : DecodeUtf8(text)) length += character >= 0x10000 ? 2 : 1;
    return length;
}

}  // namespace Mirrorling
