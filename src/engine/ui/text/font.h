#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Mirrorling {

enum class FontWeight { Regular, Medium, SemiBold, Bold };

/// Lengths are in ems.
struct ShapedGlyph {
    uint32_t id = 0;
    int character = 0;  // index of the first character that the glyph stands for
    float advance = 0, offsetX = 0, offsetY = 0;
};

/// Coverage, top row first. `left` and `top` lead from the pen to the top left corner, y up.
struct GlyphBitmap {
    int width = 0, height = 0, left = 0, top = 0;
    std::vector<uint8_t> coverage;
};

/// One font file. Fonts are opened on first use, last as long as the process and belong to the main thread.
class Font {
public:
    static const Font& ForText(FontWeight weight, bool italic);
    /// Covers the scripts that the text fonts lack.
    static const Font& Fallback(FontWeight weight);
    static const Font& Icons();

    explicit Font(const char* path);
    ~Font();

    bool Has(char32_t character) const;
    /// Shapes `count` characters from `first`, seeing the rest as context. The glyphs come in reading order.
    std::vector<ShapedGlyph> Shape(std::u32string_view text, int first, int count, bool rightToLeft) const;
    /// `shift` moves the outline right by a fraction of a pixel.
    GlyphBitmap Rasterize(uint32_t glyph, float pixelSize, float shift = 0) const;

private:
    struct Faces;
    std::unique_ptr<Faces> _faces;
};

/// The glyph of `Font::Icons()` with this name, such as "photo_camera"; 0 when there is none.
uint32_t FindIconGlyph(std::string_view name);

}  // namespace Mirrorling
