#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/maths.h"
#include "engine/ui/text/font.h"

namespace Mirrorling {

struct TextStyle {
    float size = 15;
    FontWeight weight = FontWeight::Regular;
    bool italic = false;
    bool underline = false;
    std::optional<Color> color;
    std::optional<std::string> link;
};

/// Characters, each with a style.
struct StyledText {
    std::u32string characters;
    std::vector<int> styleIndices;  // one for each character
    std::vector<TextStyle> styles;  // the first is the base style

    static StyledText Plain(std::string_view text, const TextStyle& base);
    /// Reads the tags <b>, <i>, <u>, <size=20>, <color=#6C4CF1>, <link=id> (each with its closing tag) and <br>.
    /// A value may be in quotes. Anything else in angle brackets stays as text.
    static StyledText Rich(std::string_view text, const TextStyle& base);

    const TextStyle& StyleAt(int character) const { return styles[styleIndices[character]]; }
};

}  // namespace Mirrorling
