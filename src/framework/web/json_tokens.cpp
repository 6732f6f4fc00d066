/*
 * Cuts JSON text into tokens and then gives roles to those that matter for rewriting it.
 * `SplitJson` makes the tokens in one pass, each with the white space before it, and only then
 * lets `RoleFinder` match the brackets and mark keys and pair lists. Roles need the complete token
 * list, because a pair is recognised by where its value ends.
 */
#include "framework/web/json_tokens.h"

#include <algorithm>

namespace Tessaro::Web {
namespace {

using Role = JsonToken::Role;

constexpr std::string_view kSpace = " \t\r\n";
constexpr std::string_view kPunctuation = "{}[],:";
// Has to contain all of `kSpace`, `kPunctuation` and the quote, so that a word stops where another
// token or white space starts.
constexpr std::string_view kWordEnds = "{}[],:\" \t\r\n";

size_t TokenLength(std::string_view rest) {
    if (rest.empty()) return 0;
    if (kPunctuation.find(rest[0]) != std::string_view::npos) return 1;
    // Without a word end, `find_first_of` gives the largest `size_t`, and the minimum takes the
    // whole rest.
    if (rest[0] != '"') return std::min(rest.find_first_of(kWordEnds), rest.size());
    for (size_t at = 1; at < rest.size(); ++at) {
        if (rest[at] == '"') return at + 1;
        // Steps over the escaped character, so the middle quote of "a\"b" doesn't end the string
        // and the length is 6.
        if (rest[at] == '\\') ++at;
    }
    return rest.size();
}

class RoleFinder {
public:
    // Matches brackets with a stack, whatever their kind. An opening bracket that is never closed
    // keeps itself as its end, which no pair or pair list can satisfy.
    explicit RoleFinder(std::vector<JsonToken>& tokens) : _tokens(tokens), _valueEnds(tokens.size()) {
        std::vector<size_t> open;
        for (size_t at = 0; at < tokens.size(); ++at) {
            _valueEnds[at] = at;
            if (Is(at, "[") || Is(at, "{")) open.push_back(at);
            if ((Is(at, "]") || Is(at, "}")) && !open.empty()) {
                _valueEnds[open.back()] = at;
                open.pop_back();
            }
        }
    }

    void MarkAll() {
        for (size_t at = 0; at < _tokens.size(); ++at) {
            if (IsText(at) && Is(at + 1, ":")) _tokens[at].role = Role::Key;
            if (Is(at, "[")) MarkIfPairList(at);
        }
    }

private:
    bool Is(size_t at, std::string_view text) const { return at < _tokens.size() && _tokens[at].text == text; }
    bool IsText(size_t at) const { return at < _tokens.size() && _tokens[at].text.starts_with('"'); }

    // In ["a",1] the value is three tokens after the bracket, and the closing bracket must follow
    // right after the value's end. A third element therefore rules the pair out.
    bool IsPair(size_t at) const {
        const size_t value = at + 3;
        return Is(at, "[") && IsText(at + 1) && Is(at + 2, ",") && value < _tokens.size() &&
               _valueEnds[value] + 1 == _valueEnds[at];
    }

    // Hops from pair to pair over the separators, and marks nothing until the last hop has landed
    // on the list's own closing bracket. An empty array fails at once and stays an array.
    void MarkIfPairList(size_t open) {
        const size_t close = _valueEnds[open];
        std::vector<size_t> pairs;
        size_t separator = open;
        do {
            if (!IsPair(separator + 1)) return;
            pairs.push_back(separator + 1);
            separator = _valueEnds[separator + 1] + 1;
        } while (Is(separator, ","));
        if (separator != close) return;

        _tokens[open].role = Role::PairListOpen;
        _tokens[close].role = Role::PairListClose;
        for (const size_t pair : pairs) {
            _tokens[pair].role = Role::PairOpen;
            _tokens[pair + 1].role = Role::Key;
            _tokens[pair + 2].role = Role::PairComma;
            _tokens[_valueEnds[pair]].role = Role::PairClose;
        }
    }

    std::vector<JsonToken>& _tokens;
    std::vector<size_t> _valueEnds;  // for each token, the last token of the value that starts there
};

}  // namespace

std::vector<JsonToken> SplitJson(std::string_view json) {
    std::vector<JsonToken> tokens;
    while (!json.empty()) {
        // White space at the very end becomes the `space` of a last token with empty text, so
        // nothing of the input is lost.
        const std::string_view space = json.substr(0, json.find_first_not_of(kSpace));
        json.remove_prefix(space.size());
        const std::string_view text = json.substr(0, TokenLength(json));
        json.remove_prefix(text.size());
        tokens.push_back({space, text});
    }
    RoleFinder(tokens).MarkAll();
    return tokens;
}

}  // namespace Tessaro::Web
