/*
 * Checks the path of text from bytes to glyphs: decoding, reading of style tags, breaking into
 * lines, ordering for display and storing glyph images. Expected widths are measured with the same
 * layout code, so the tests don't depend on the numbers of a particular font.
 */
#include <gmock/gmock.h>

#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/utf8.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;

/// Each line's characters as they stand from left to right.
std::vector<std::string> DrawnLines(std::string_view source, const TextFlow& flow) {
    const StyledText text = StyledText::Rich(source, {});
    const TextLayout layout = LayOutText(text, flow);
    std::vector<std::string> lines(layout.lines.size());
    // Glyphs come in drawing order, and each one names the character it stands for. Joining those
    // characters gives the visual order, which differs from the source for right-to-left text.
    for (const PlacedGlyph& glyph : layout.glyphs)
        lines[glyph.line] += EncodeUtf8({&text.characters[glyph.character], 1});
    return lines;
}

// An empty flow sets no width limit, so the text stays on one line and its size is its natural
// width.
float WidthOf(std::string_view text) {
    return LayOutText(StyledText::Plain(text, {}), {}).size.x;
}

TEST(Utf8, RoundTripsAndReplacesMalformedSequences) {
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("aЖ€😀")), "aЖ€😀");
    // The emoji lies beyond U+FFFF and takes two UTF-16 units, so four characters count as five.
    EXPECT_EQ(Utf16Length("aЖ€😀"), 5);
    // In order: a stray continuation byte, an overlong form, a sequence cut short, a surrogate, a
    // value above U+10FFFF and a byte that UTF-8 never uses. Each gives a single replacement
    // character, and the x after it must survive.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF7\xBF\xBF\xBF", "\xFF"}) {
        EXPECT_EQ(DecodeUtf8(std::string(bad) + "x"), U"\uFFFDx");
    }
}

TEST(StyledText, NestsTagsAndKeepsEverythingElseAsText) {
    const StyledText text = StyledText::Rich("<link=\"a=b\">x<color=#FF0000>y</link>z", {});
    ASSERT_EQ(text.characters, U"xyz");
    EXPECT_EQ(text.StyleAt(1).link, "a=b");
    EXPECT_EQ(text.StyleAt(1).color, (Color{1, 0, 0, 1}));
    // Closing the link also ends the colour opened inside it, so z carries neither style.
    EXPECT_FALSE(text.StyleAt(2).link || text.StyleAt(2).color);

    // Unknown tags, bad values and closing tags without an opening one stay in the text as typed.
    for (const char* literal : {"1 < 2 > 0", "<", "<>", "</b>", "<color=red>", "<size=-3>", "<me@example.com>"}) {
        EXPECT_EQ(EncodeUtf8(StyledText::Rich(literal, {}).characters), literal);
    }
}

TEST(TextLayout, WrapsAtSpacesAndSplitsOnlyOverlongWords) {
    EXPECT_THAT(DrawnLines("one two six<br><br>end", {.width = WidthOf("one two")}),
                ElementsAre("one two", "six", "", "end"));
    // The long word does not fit beside the first n, so it moves to a line of its own and is split
    // there after three letters.
    EXPECT_THAT(DrawnLines("n nnnnn", {.width = WidthOf("nnn")}), ElementsAre("n", "nnn", "nn"));
    // Each line takes at least one character, even with no room, so the layout always moves
    // forward.
    EXPECT_THAT(DrawnLines("ab", {.width = 0}), ElementsAre("a", "b"));
}

TEST(TextLayout, EndsTheLastAllowedLineWithAnEllipsis) {
    const TextLayout layout =
        LayOutText(StyledText::Plain("a long caption that overflows", {}), {.width = 80, .maxLines = 1});
    EXPECT_EQ(layout.lines.size(), 1u);
    // The ellipsis counts towards the width, so enough text must be dropped to make room for it.
    EXPECT_LE(layout.size.x, 80);
    EXPECT_EQ(layout.glyphs.back().id, LayOutText(StyledText::Plain("…", {}), {}).glyphs[0].id);
}

TEST(TextLayout, OrdersRightToLeftTextLineByLineInTheFallbackFont) {
    // The Hebrew words change places and read from the right, while the digits of 12 keep their
    // order.
    EXPECT_THAT(DrawnLines("a אבג 12 דה b", {}), ElementsAre("a הד 12 גבא b"));
    // Lines are broken in reading order and turned around afterwards. The other way round, the
    // second word would land on the first line.
    EXPECT_THAT(DrawnLines("אבג דה", {.width = WidthOf("אבג")}), ElementsAre("גבא", "הד"));

    const TextLayout joined = LayOutText(StyledText::Plain("ببب", {}), {});
    ASSERT_EQ(joined.glyphs.size(), 3u);
    // The same letter takes another shape depending on its neighbours, so equal characters give
    // different glyphs.
    EXPECT_NE(joined.glyphs[0].id, joined.glyphs[1].id);
    // The text starts at the right, so the caret before the first letter lies further right than
    // the one after the last.
    EXPECT_GT(joined.CaretX(0), joined.CaretX(3));
}

TEST(GlyphAtlas, ReusesGlyphsAndReportsWhenItIsFull) {
    const uint32_t camera = FindIconGlyph("photo_camera");
    ASSERT_NE(camera, 0u);
    EXPECT_EQ(FindIconGlyph("no_such_icon"), 0u);

    GlyphAtlas atlas;
    const GlyphAtlas::Entry entry = atlas.Find(Font::Icons(), camera, 24, 0);
    // The second value is a number of rows. Taking them also clears them, so finding the same
    // glyph again must report 0.
    EXPECT_EQ(atlas.TakeChangedRows().second, entry.height);
    EXPECT_EQ(atlas.Find(Font::Icons(), camera, 24, 0).x, entry.x);
    EXPECT_EQ(atlas.TakeChangedRows().second, 0);

    // Each size is an entry of its own, so ten images of about 900 pixels use up the room.
    for (float size = 900; size < 910; ++size) atlas.Find(Font::Icons(), camera, size, 0);
    EXPECT_TRUE(atlas.IsFull());
}

}  // namespace
}  // namespace Mirrorling
