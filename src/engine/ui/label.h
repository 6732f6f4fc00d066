#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text_anchor.h"

namespace Mirrorling {

/// Shaped text. With `rich` set it reads the tags of `StyledText::Rich`; leave that off for text from outside.
class Label final : public Graphic {
public:
    static void Describe(Type<Label>& type);

    Label() : Graphic(Color::Black(), false) {}

    const std::string& Text() const { return text; }
    void SetText(const std::string& value);
    /// The text without its tags.
    std::string PlainText();

    TextAnchor Alignment() const { return align; }
    void SetAlignment(TextAnchor alignment);
    /// Makes the paragraphs run from the right whatever they begin with, and mirrors the alignment.
    void SetRightToLeft(bool value);
    float FontSize() const { return size; }
    void SetFontSize(float value);
    void SetWeight(FontWeight value);

    /// The id of the link at a point of the screen, in UI units.
    std::optional<std::string> LinkAt(Vec2 point);
    /// Where a character of `PlainText` is drawn on the screen, in UI units.
    std::optional<Vec2> CharacterPosition(int character);
    /// From the start of the unwrapped text to a caret before this character.
    float CaretX(int character) { return Unwrapped().CaretX(character); }

    float ContentWidth() override { return Unwrapped().size.x; }
    float ContentHeight(float width) override { return LayoutFor(width).size.y; }
    void Draw(DrawList& list) override;

private:
    const StyledText& Styled();
    Vec2 Leading() const;
    TextFlow Flow(float width) const { return {width, Leading().x, lineHeight, maxLines, _rightToLeft}; }
    const TextLayout& Unwrapped();
    const TextLayout& LayoutFor(float width);
    /// Of the text's block, in local units.
    Vec2 TopLeft(const TextLayout& layout);
    void Invalidate();

    std::string text;
    float size = 15;
    FontWeight weight = FontWeight::Regular;
    TextAnchor align = TextAnchor::MiddleCenter;
    float lineHeight = 1.3f;
    int maxLines = 0;
    bool wrap = true;
    bool rich = false;

    bool _rightToLeft = false;
    std::optional<StyledText> _styled;
    std::optional<TextLayout> _unwrapped, _wrapped;
    float _wrappedWidth = 0;
};

}  // namespace Mirrorling
