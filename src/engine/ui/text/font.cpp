/*
 * Opens each font file twice: HarfBuzz chooses and places the glyphs, FreeType draws them. `Shape`
 * returns glyph ids with lengths in ems, independent of size, and `Rasterize` turns such an id
 * into coverage at a given pixel size. The named fonts come from one cache, filled on demand by
 * `Open`. Icon lookup is ordinary shaping of the icon's name.
 */
#include "engine/ui/text/font.h"

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace Mirrorling {
namespace {

// FreeType's 26.6 fixed-point numbers count 64ths of a pixel.
constexpr float kFixedPointOne = 64;

template <auto Destroy>
struct Deleter {
    void operator()(auto* handle) const { Destroy(handle); }
};
template <class T, auto Destroy>
using Owned = std::unique_ptr<T, Deleter<Destroy>>;

// The map keys are views, so `path` must outlive the process's use of fonts, as string literals
// do. Map nodes don't move, so the returned references stay valid. A constructor that throws
// leaves no entry, and the next call tries again.
const Font& Open(const char* path) {
    static std::map<std::string_view, Font> fonts;
    return fonts.try_emplace(path, path).first->second;
}

}  // namespace

// Members are destroyed in reverse order. The face has to go before the library, because
// `FT_Done_FreeType` also frees the faces that are still open.
struct Font::Faces {
    Owned<FT_LibraryRec_, FT_Done_FreeType> library;
    Owned<FT_FaceRec_, FT_Done_Face> outlines;
    Owned<hb_font_t, hb_font_destroy> shaper;
};

const Font& Font::ForText(FontWeight weight, bool italic) {
    // Rows follow the order of `FontWeight`; the column is 0 for upright and 1 for italic.
    static constexpr const char* kFiles[][2] = {
        {MIRRORLING_TEXT_FONTS "/Inter-Regular.otf", MIRRORLING_TEXT_FONTS "/Inter-Italic.otf"},
        {MIRRORLING_TEXT_FONTS "/Inter-Medium.otf", MIRRORLING_TEXT_FONTS "/Inter-MediumItalic.otf"},
        {MIRRORLING_TEXT_FONTS "/Inter-SemiBold.otf", MIRRORLING_TEXT_FONTS "/Inter-SemiBoldItalic.otf"},
        {MIRRORLING_TEXT_FONTS "/Inter-Bold.otf", MIRRORLING_TEXT_FONTS "/Inter-BoldItalic.otf"},
    };
    return Open(kFiles[static_cast<int>(weight)][italic]);
}

const Font& Font::Fallback(FontWeight weight) {
    return Open(weight >= FontWeight::SemiBold ? MIRRORLING_FALLBACK_FONTS "/DejaVuSans-Bold.ttf"
                                               : MIRRORLING_FALLBACK_FONTS "/DejaVuSans.ttf");
}

const Font& Font::Icons() {
    return Open(MIRRORLING_ICON_FONTS "/MaterialIcons-Regular.ttf");
}

Font::Font(const char* path) : _faces(std::make_unique<Faces>()) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("Can't start FreeType");
    _faces->library.reset(library);
    FT_Face outlines = nullptr;
    if (FT_New_Face(library, path, 0, &outlines) != 0) {
        throw std::runtime_error(std::string("Can't open the font ") + path);
    }
    _faces->outlines.reset(outlines);

    const Owned<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(path));
    const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), 0));
    // The HarfBuzz font keeps its own reference to the face, and the face to the blob, so both
    // locals may let go here.
    _faces->shaper.reset(hb_font_create(face.get()));
}

Font::~Font() = default;

bool Font::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(_faces->shaper.get(), character, &glyph);
}

std::vector<ShapedGlyph> Font::Shape(std::u32string_view text, int first, int count, bool rightToLeft) const {
    const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        first, count);
    hb_buffer_set_direction(buffer.get(), rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in just what is still unset, such as the script, and leaves the direction from above
    // alone.
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(_faces->shaper.get(), buffer.get(), nullptr, 0);
    // HarfBuzz returns right-to-left runs in visual order, from the left; reversing restores the
    // reading order.
    if (rightToLeft) hb_buffer_reverse(buffer.get());

    unsigned length = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &length);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    // A new HarfBuzz font is scaled to the units per em, so dividing by them gives ems: 1024 of
    // 2048 units become 0.5.
    const float em = _faces->outlines->units_per_EM;
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(length);
    for (unsigned i = 0; i < length; ++i) {
        // After shaping, `codepoint` holds a glyph id, and `cluster` counts from the start of
        // `text`, not from `first`.
        glyphs.push_back({infos[i].codepoint, static_cast<int>(infos[i].cluster), positions[i].x_advance / em,
                          positions[i].x_offset / em, positions[i].y_offset / em});
    }
    return glyphs;
}

GlyphBitmap Font::Rasterize(uint32_t glyph, float pixelSize, float shift) const {
    FT_Face face = _faces->outlines.get();
    // At 72 dpi a point is a pixel, so a size of 15 is passed as 960. Any failure from here on
    // yields an empty bitmap.
    if (FT_Set_Char_Size(face, 0, std::lround(pixelSize * kFixedPointOne), 72, 72) != 0) return {};
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
    FT_Outline_Translate(&face->glyph->outline, std::lround(shift * kFixedPointOne), 0);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return {};

    const FT_Bitmap& source = face->glyph->bitmap;
    GlyphBitmap bitmap{static_cast<int>(source.width), static_cast<int>(source.rows), face->glyph->bitmap_left,
                       face->glyph->bitmap_top};
    bitmap.coverage.resize(source.width * source.rows);
    for (int row = 0; row < bitmap.height; ++row) {
        // The glyph slot is overwritten by the next load, hence the copy. It goes row by row
        // because `pitch` may be larger than the width.
        std::copy_n(source.buffer + row * source.pitch, bitmap.width, bitmap.coverage.data() + row * bitmap.width);
    }
    return bitmap;
}

uint32_t FindIconGlyph(std::string_view name) {
    // The icon font holds each name as a ligature.
    const std::u32string letters(name.begin(), name.end());
    const std::vector<ShapedGlyph> glyphs = Font::Icons().Shape(letters, 0, static_cast<int>(letters.size()), false);
    // "photo_camera" is twelve letters that shape into one glyph. A single letter would also give
    // one glyph without being an icon name, so it is ruled out by length.
    return name.size() > 1 && glyphs.size() == 1 ? glyphs[0].id : 0;
}

}  // namespace Mirrorling
