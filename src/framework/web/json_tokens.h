#pragma once

#include <string_view>
#include <vector>

namespace Tessaro::Web {

/// A piece of JSON text, classified just far enough to tell keys and real brackets from what only looks like them.
struct JsonToken {
    enum class Role {
        Other,
        Key,           ///< The key of an object's member, or the first element of a pair.
        PairListOpen,  ///< The outer brackets of an array that holds nothing but [text, value] pairs.
        PairListClose,
        PairOpen,
        PairComma,
        PairClose,
    };

    std::string_view space;  ///< The white space before the token.
    std::string_view text;
    Role role = Role::Other;
};

/// Never fails: the tokens of malformed text still add up to that text. They point into `json`.
std::vector<JsonToken> SplitJson(std::string_view json);

}  // namespace Tessaro::Web
