/*
 * Text passes through three cached stages: styled characters, a layout without wrapping, and a
 * layout wrapped to one width. Setters drop all three when a value really changes, and the next
 * query or drawing rebuilds what it needs. Drawing, link look-up and character positions share the
 * same layout and top left corner, so they agree on where each glyph is.
 */
#include "engine/ui/label.h"

#include "engine/ui/draw_list.h"
#include "engine/ui/text/utf8.h"

namespace Mirrorling {
namespace {

// In font sizes.
constexpr float kUnderlineDrop = 0.18f;
constexpr float kUnderlineWidth = 0.07f;

// Absorbs rounding, so that a label given its own content width doesn't wrap.
constexpr float kWidthTolerance = 0.01f;

}  // namespace

MIRRORLING_REGISTER(Label);

void Label::Describe(Type<Label>& type) {
    type.Extends<Graphic>();
    type.Property("text", &Label::Text, &Label::SetText);
    type.Field("size", &Label::size).Field("weight", &Label::weight).Field("align", &Label::align);
    type.Field("lineHeight", &Label::lineHeight).Field("maxLines", &Label::maxLines);
    type.Field("wrap", &Label::wrap).Field("rich", &Label::rich);
    type.Method("SetText", &Label::SetText).Method("SetWeight", &Label::SetWeight);
}

void Label::SetText(const std::string& value) {
    if (value == text) return;
    text = value;
    Invalidate();
}

void Label::SetAlignment(TextAnchor alignment) {
    if (std::exchange(align, alignment) != alignment) Invalidate();
}

void Label::SetRightToLeft(bool value) {
    if (std::exchange(_rightToLeft, value) != value) Invalidate();
}

void Label::SetFontSize(float value) {
    if (std::exchange(size, value) != value) Invalidate();
}

void Label::SetWeight(FontWeight value) {
    if (std::exchange(weight, value) != value) Invalidate();
}

// The layouts are built from the styled text, so none of them may outlive a change to it.
void Label::Invalidate() {
    _styled.reset();
    _unwrapped.reset();
    _wrapped.reset();
}

std::string Label::PlainText() {
    return EncodeUtf8(Styled().characters);
}

const StyledText& Label::Styled() {
    const TextStyle base{size, weight};
    if (!_styled) _styled = rich ? StyledText::Rich(text, base) : StyledText::Plain(text, base);
    return *_styled;
}

Vec2 Label::Leading() const {
    const Vec2 share = LeadingShare(align);
    // Right-to-left text swaps the sides: a share of 0 becomes 1, and 0.5 stays centred.
    return {_rightToLeft ? 1 - share.x : share.x, share.y};
}

const TextLayout& Label::Unwrapped() {
    if (!_unwrapped) _unwrapped = LayOutText(Styled(), Flow(INFINITY));
    return *_unwrapped;
}

const TextLayout& Label::LayoutFor(float width) {
    // Text that fits on the given width reuses the unwrapped layout.
    if (!wrap || Unwrapped().size.x <= width + kWidthTolerance) return Unwrapped();
    if (!_wrapped || std::abs(width - _wrappedWidth) > kWidthTolerance) {
        // Only one wrapped width is kept. Asking for another overwrites the layout that earlier
        // references point to.
        _wrapped = LayOutText(Styled(), Flow(width));
        _wrappedWidth = width;
    }
    return *_wrapped;
}

Vec2 Label::TopLeft(const TextLayout& layout) {
    const Rect area = GetRect().LocalRect();
    // With a share of 0.5, text 60 wide in a width of 100 starts at 20. Text larger than the area
    // gives a negative value and sticks out.
    const Vec2 leading = (area.Size() - layout.size) * Leading();
    return {area.x + leading.x, area.Max().y - leading.y};
}

std::optional<std::string> Label::LinkAt(Vec2 point) {
    const TextLayout& layout = LayoutFor(GetRect().Width());
    const Vec2 offset = GetRect().ToLocal(point) - TopLeft(layout);
    // Layouts measure y downwards from the top, local space upwards, so the sign changes.
    const PlacedGlyph* glyph = layout.GlyphAt({offset.x, -offset.y});
    return glyph ? Styled().styles[glyph->style].link : std::nullopt;
}

std::optional<Vec2> Label::CharacterPosition(int character) {
    const TextLayout& layout = LayoutFor(GetRect().Width());
    for (const PlacedGlyph& glyph : layout.glyphs) {
        // A character that no placed glyph names, such as an index past the end, ends in an empty
        // result.
        if (glyph.character != character) continue;
        const TextLine& line = layout.lines[glyph.line];
        // The middle of the glyph's advance and of its line's height.
        const Vec2 local = TopLeft(layout) + Vec2(glyph.left + glyph.advance / 2, -(line.top + line.bottom) / 2);
        return Vec2(GetTransform().LocalToWorld() * Vec4(local, 0, 1));
    }
    return std::nullopt;
}

void Label::Draw(DrawList& list) {
    const TextLayout& layout = LayoutFor(GetRect().Width());
    const Vec2 corner = TopLeft(layout);
    for (const PlacedGlyph& glyph : layout.glyphs) {
        const TextStyle& style = Styled().styles[glyph.style];
        Color color = style.color.value_or(GetColor());
        // A colour from a tag still fades with the label; the label's own colour already carries
        // that alpha.
        if (style.color) color.a *= GetColor().a;
        const Vec2 pen = corner + Vec2(glyph.left, -layout.lines[glyph.line].baseline);
        list.AddGlyph(*glyph.font, glyph.id, style.size, pen + Vec2(glyph.offset.x, -glyph.offset.y), color);
        if (style.underline) {
            // At size 15 this is 1.05 units, and it never gets thinner than one pixel of an
            // unscaled label.
            const float thickness = std::max(style.size * kUnderlineWidth, 1 / list.PixelsPerUnit());
            // Each glyph draws its own piece, as wide as its advance. It starts from the pen
            // without the glyph's offset, so shifted glyphs don't break the line.
            list.AddBox({{pen.x, pen.y - style.size * kUnderlineDrop, glyph.advance, thickness}, color, color});
        }
    }
}

}  // namespace Mirrorling
