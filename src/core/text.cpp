/*
 * Works on text byte by byte, without regard to locale. `Split` and `Join` undo each other for a
 * non-empty separator, and replacing is built from the two; both parsers share one template that
 * accepts a text only as a whole.
 */
#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Mirrorling {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Convert(std::string_view text, char (*convert)(char)) {
    std::string converted(text);
    std::transform(text.begin(), text.end(), converted.begin(), convert);
    return converted;
}

// "12a" fails because parsing stops before the end, and so does an empty text or a number out of
// range. `from_chars` takes no leading space or plus sign, but it does read "inf" and "nan" as
// doubles, hence the test for finite numbers.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at 0 forever, so it yields the text as one piece. "a,,b"
    // split at "," gives "a", "" and "b".
    for (std::size_t at; !separator.empty() && (at = text.find(separator)) != text.npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string joined;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front()) joined += separator;
        joined += piece;
    }
    return joined;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    // The result is a view into the caller's text. For "  ab " the first is 2 and the last 3, so
    // the length is 3 - 2 + 1 = 2.
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}
std::string ToLower(std::string_view text) {
    return Convert(text, Lower);
}
std::string ToUpper(std::string_view text) {
    return Convert(text, Upper);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    return ParseWhole<std::int64_t>(text);
}
std::optional<double> ParseNumber(std::string_view text) {
    return ParseWhole<double>(text);
}

}  // namespace Mirrorling
