/*
 * Turns styled text into glyphs placed in lines. LayOutText shapes the whole text in reading
 * order, sums the advances per character, cuts the characters into spans by those widths, and lets
 * Place fill each span with its glyphs. Spans and glyphs meet only through character indices into
 * the text, so Place needs both in ascending order. When there are more lines than allowed, the
 * last kept one is cut to make room for an ellipsis and the shortened text is shaped again.
 */
#include "engine/ui/text/text_layout.h"

#include <fribidi.h>

#include <algorithm>
#include <span>

namespace Mirrorling {
namespace {

constexpr float kCapHeight = 0.727f;  // in font sizes; capitals are centred in their line
constexpr float kWidthTolerance = 0.01f;
constexpr char32_t kEllipsis = U'…';

struct Span {
    int first = 0, end = 0;
};

// Gives one level per character. Each paragraph is resolved separately because its direction is
// found anew, and the newlines between them keep level 0.
std::vector<FriBidiLevel> EmbeddingLevels(const std::u32string& characters, bool rightToLeft) {
    std::vector<FriBidiLevel> levels(characters.size());
    std::vector<FriBidiCharType> types(characters.size());
    std::vector<FriBidiBracketType> brackets(characters.size());
    for (size_t first = 0; first < characters.size();) {
        const size_t end = std::min(characters.find(U'\n', first), characters.size());
        const auto count = static_cast<FriBidiStrIndex>(end - first);
        const auto* paragraph = reinterpret_cast<const FriBidiChar*>(&characters[first]);
        // FriBidi writes the resolved direction back through this variable, so it has to start
        // fresh for each paragraph.
        FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
        fribidi_get_bidi_types(paragraph, count, &types[first]);
        fribidi_get_bracket_types(paragraph, count, &types[first], &brackets[first]);
        // The call returns the highest level plus one, so zero means failure, and the paragraph
        // then runs left to right.
        if (!fribidi_get_par_embedding_levels_ex(&types[first], &brackets[first], count, &direction, &levels[first])) {
            std::fill_n(&levels[first], count, 0);
        }
        first = end + 1;
    }
    return levels;
}

// Adjacent characters of one style can get different fonts, which is why Shape asks for each
// character.
const Font* FontFor(const StyledText& text, int index) {
    const TextStyle& style = text.StyleAt(index);
    const Font& font = Font::ForText(style.weight, style.italic);
    return font.Has(text.characters[index]) ? &font : &Font::Fallback(style.weight);
}

/// The glyphs in reading order, not yet placed.
std::vector<PlacedGlyph> Shape(const StyledText& text, bool rightToLeft) {
    const std::vector<FriBidiLevel> levels = EmbeddingLevels(text.characters, rightToLeft);
    const int count = static_cast<int>(text.characters.size());
    std::vector<PlacedGlyph> glyphs;
    for (int first = 0, end = 0; first < count; first = end) {
        end = first + 1;
        if (text.characters[first] == U'\n') continue;
        const Font* font = FontFor(text, first);
        const int style = text.styleIndices[first];
        // One call shapes with a single font, size and direction, so a run ends where the level,
        // style or font changes. Newlines end it too and get no glyph.
        while (end < count && text.characters[end] != U'\n' && levels[end] == levels[first] &&
               text.styleIndices[end] == style && FontFor(text, end) == font) {
            ++end;
        }
        const float size = text.styles[style].size;
        for (const ShapedGlyph& glyph : font->Shape(text.characters, first, end - first, levels[first] % 2 != 0)) {
            // Shaped measures are in font sizes: an advance of 0.5 at size 20 becomes 10. The y
            // offset changes sign because y runs down here.
            glyphs.push_back({.font = font,
                              .id = glyph.id,
                              .character = glyph.character,
                              .style = style,
                              .level = levels[first],
                              .advance = glyph.advance * size,
                              .offset = Vec2(glyph.offsetX, -glyph.offsetY) * size});
        }
    }
    return glyphs;
}

/// Breaks after spaces and hyphens, and inside a word only when it is wider than a line.
std::vector<Span> BreakLines(const std::u32string& characters, const std::vector<float>& advances, float width) {
    const int count = static_cast<int>(characters.size());
    std::vector<Span> lines;
    int first = 0, lastBreak = 0;
    float used = 0;
    // A space never starts a new line, so spaces may hang over the edge. Characters without an
    // advance stay with what precedes them. Since i must be past first, a line takes a character
    // before it can wrap, and the loop moves on even at width 0.
    for (int i = 0; i < count; ++i) {
        const char32_t character = characters[i];
        if (character == U'\n') {
            lines.push_back({first, i});
            first = lastBreak = i + 1;
            used = 0;
        } else if (character != U' ' && i > first && advances[i] > 0 && used + advances[i] > width + kWidthTolerance) {
            // With "ab cd", advances of 10 and a width of 35, "c" would reach 40. The last break
            // is 3, so the line becomes {0, 2} without its space and the next starts at 3.
            const int next = lastBreak > first ? lastBreak : i;
            int end = next;
            while (end > first && characters[end - 1] == U' ') --end;
            lines.push_back({first, end});
            first = lastBreak = next;
            used = 0;
            // The characters after the break are measured again for the new line; the loop's
            // increment lands on next.
            i = next - 1;
        } else {
            used += advances[i];
            if (character == U' ' || character == U'-') lastBreak = i + 1;
        }
    }
    // Runs for empty text as well, so there is at least one line, and a final newline leaves an
    // empty one behind it.
    lines.push_back({first, count});
    return lines;
}

/// The text up to what fits into the line that starts at `lineStart`, with an ellipsis behind it.
StyledText Ellipsize(StyledText text, const std::vector<float>& advances, int lineStart, float width) {
    const int count = static_cast<int>(text.characters.size());
    // The caller has found at least two lines, so the text has a character to take the style from.
    const int style = text.styleIndices[std::min(lineStart, count - 1)];
    // At width 100, size 20 and advances of 30 the room is 80, so two characters stay. Word breaks
    // don't count here: the cut may fall inside a word.
    float room = width - text.styles[style].size;  // an ellipsis is at most an em wide
    int end = lineStart;
    while (end < count && text.characters[end] != U'\n' && advances[end] <= room) room -= advances[end++];
    while (end > lineStart && text.characters[end - 1] == U' ') --end;
    text.characters.resize(end);
    text.characters += kEllipsis;
    text.styleIndices.resize(end);
    text.styleIndices.push_back(style);
    return text;
}

/// From reading order to left-to-right order: rule L2 of the Unicode bidirectional algorithm.
void Reorder(std::span<PlacedGlyph> line) {
    int highest = 0;
    for (const PlacedGlyph& glyph : line) highest = std::max(highest, glyph.level);
    // Take A B 1 2 with levels 1 1 2 2. Level 2 turns it into A B 2 1, then level 1 reverses the
    // whole into 1 2 B A: the number still reads left to right.
    for (int level = highest; level > 0; --level) {
        const auto inRun = [level](const PlacedGlyph& glyph) { return glyph.level >= level; };
        for (auto end = line.begin(); end != line.end();) {
            const auto first = std::find_if(end, line.end(), inRun);
            end = std::find_if_not(first, line.end(), inRun);
            std::reverse(first, end);
        }
    }
}

TextLayout Place(const StyledText& text, const std::vector<PlacedGlyph>& shaped, const std::vector<Span>& spans,
                 const TextFlow& flow) {
    TextLayout layout;
    // Moves through the glyphs once for all lines. Those before a span's first character, such as
    // spaces trimmed at a wrap, are passed over and dropped.
    auto next = shaped.begin();
    for (const Span& span : spans) {
        const size_t firstGlyph = layout.glyphs.size();
        for (; next != shaped.end() && next->character < span.end; ++next) {
            if (next->character >= span.first) layout.glyphs.push_back(*next);
        }
        // Taken only after the line's glyphs are in, since a growing vector would invalidate it.
        const std::span<PlacedGlyph> glyphs = std::span(layout.glyphs).subspan(firstGlyph);
        Reorder(glyphs);

        float width = 0;
        // An empty line has no glyph to measure, so it gets its height from the first style.
        float fontSize = glyphs.empty() ? text.styles[0].size : 0;
        for (PlacedGlyph& glyph : glyphs) {
            glyph.line = static_cast<int>(layout.lines.size());
            glyph.left = width;
            width += glyph.advance;
            fontSize = std::max(fontSize, text.styles[glyph.style].size);
        }
        const float top = layout.size.y;
        const float height = fontSize * flow.lineHeight;
        // Size 20 and line height 1.3 give a height of 26 and capitals of 14.54. The baseline lies
        // 20.27 below the top, which leaves 5.73 above and below the capitals.
        layout.lines.push_back({top, top + (height + fontSize * kCapHeight) / 2, top + height, width});
        layout.size = {std::max(layout.size.x, width), top + height};
    }
    // Needs a second pass, as the widest line is known only now. Lines align to it and not to the
    // flow's width: a line of 60 in a block of 100 moves by 20 when centred.
    for (PlacedGlyph& glyph : layout.glyphs) {
        glyph.left += (layout.size.x - layout.lines[glyph.line].width) * flow.alignment;
    }
    return layout;
}

}  // namespace

TextLayout LayOutText(const StyledText& text, const TextFlow& flow) {
    const std::vector<PlacedGlyph> shaped = Shape(text, flow.rightToLeft);
    std::vector<float> advances(text.characters.size());
    // Several glyphs of one character add up, and a character without a glyph keeps 0.
    for (const PlacedGlyph& glyph : shaped) advances[glyph.character] += glyph.advance;

    std::vector<Span> spans = BreakLines(text.characters, advances, flow.width);
    if (flow.maxLines <= 0 || std::ssize(spans) <= flow.maxLines) return Place(text, shaped, spans, flow);

    spans.resize(flow.maxLines);
    const StyledText shortened = Ellipsize(text, advances, spans.back().first, flow.width);
    // The earlier spans still hold, because the text before the cut and its indices are unchanged.
    spans.back().end = static_cast<int>(shortened.characters.size());
    return Place(shortened, Shape(shortened, flow.rightToLeft), spans, flow);
}

const PlacedGlyph* TextLayout::GlyphAt(Vec2 point) const {
    for (const PlacedGlyph& glyph : glyphs) {
        const TextLine& line = lines[glyph.line];
        // The box spans the advance and the full line height, so a point beside the outline still
        // hits.
        if (Rect{glyph.left, line.top, glyph.advance, line.bottom - line.top}.Contains(point)) return &glyph;
    }
    return nullptr;
}

float TextLayout::CaretX(int character) const {
    // The caret stands at the leading edge, which is the right one at odd levels. A character
    // without a glyph, such as the index past the end, takes the trailing edge of the closest one
    // before it; without any the result is 0.
    const PlacedGlyph* before = nullptr;
    for (const PlacedGlyph& glyph : glyphs) {
        if (glyph.character == character) return glyph.left + (glyph.level % 2 != 0 ? glyph.advance : 0);
        if (glyph.character < character && (!before || glyph.character > before->character)) before = &glyph;
    }
    return before ? before->left + (before->level % 2 != 0 ? 0 : before->advance) : 0;
}

}  // namespace Mirrorling
