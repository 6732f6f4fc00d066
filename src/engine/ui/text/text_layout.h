#pragma once

#include <limits>
#include <vector>

#include "core/maths.h"
#include "engine/ui/text/styled_text.h"

namespace Mirrorling {

struct TextFlow {
    float width = std::numeric_limits<float>::infinity();  // lines wrap here
    float alignment = 0;                                   // 0 left, 0.5 centre, 1 right
    float lineHeight = 1.3f;                               // in font sizes
    int maxLines = 0;                                      // what doesn't fit gives way to an ellipsis; 0 for no limit
    bool rightToLeft = false;                              // otherwise each paragraph runs as its first letter does
};

struct PlacedGlyph {
    const Font* font = nullptr;
    uint32_t id = 0;
    int character = 0;
    int style = 0;
    int level = 0;  // bidirectional embedding level: odd runs right to left
    int line = 0;
    float left = 0, advance = 0;
    Vec2 offset;  // of the outline from (left, baseline)
};

struct TextLine {
    float top = 0, baseline = 0, bottom = 0, width = 0;
};

/// Shaped and wrapped text. Coordinates start at the block's top left corner, and y runs down.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // line by line, from left to right
    std::vector<TextLine> lines;
    Vec2 size;

    /// Null when the point is on no glyph.
    const PlacedGlyph* GlyphAt(Vec2 point) const;
    /// In a text of one line: where a caret before this character stands.
    float CaretX(int character) const;
};

TextLayout LayOutText(const StyledText& text, const TextFlow& flow);

}  // namespace Mirrorling
