/*
 * Caches rasterized glyphs in one picture, filled in rows from left to right. `Find` rounds the
 * request to quarter pixels and calls `Add` just for new keys; `Add` also widens the range of rows
 * that `TakeChangedRows` hands out. Empty results are cached too, so a glyph that found no room
 * stays empty until `Clear`.
 */
#include "engine/ui/text/glyph_atlas.h"

#include <algorithm>
#include <cmath>

namespace Mirrorling {
namespace {

constexpr float kStepsPerPixel = 4;  // of sizes and of shifts
constexpr int kBorder = 1;           // empty pixels around a glyph, so that filtering fades its edge

}  // namespace

GlyphAtlas::Entry GlyphAtlas::Find(const Font& font, uint32_t glyph, float pixelSize, float shift) {
    const int sizeSteps = static_cast<int>(std::lround(pixelSize * kStepsPerPixel));
    const int shiftSteps = static_cast<int>(shift * kStepsPerPixel);
    const auto [found, isNew] = _entries.try_emplace({&font, glyph, sizeSteps, shiftSteps});
    // Drawn from the rounded steps, so that the entry fits every request with its key: size 15.1
    // becomes 60 steps, drawn at 15.
    if (isNew) found->second = Add(font.Rasterize(glyph, sizeSteps / kStepsPerPixel, shiftSteps / kStepsPerPixel));
    return found->second;
}

GlyphAtlas::Entry GlyphAtlas::Add(const GlyphBitmap& bitmap) {
    const int width = bitmap.width + 2 * kBorder;
    const int height = bitmap.height + 2 * kBorder;
    // A blank glyph, such as a space, takes no room and doesn't mark the atlas as full.
    if (bitmap.coverage.empty() || width > kSide || height > kSide) return {};
    if (_x + width > kSide) {
        _x = 0;
        _y += std::exchange(_rowHeight, 0);
    }
    if (_y + height > kSide) {
        _full = true;
        return {};
    }

    const Entry entry{_x, _y, width, height, bitmap.left - kBorder, bitmap.top + kBorder};
    for (int row = 0; row < bitmap.height; ++row) {
        std::copy_n(&bitmap.coverage[row * bitmap.width], bitmap.width,
                    &_pixels[(_y + kBorder + row) * kSide + _x + kBorder]);
    }
    _x += width;
    _rowHeight = std::max(_rowHeight, height);
    _changedFrom = std::min(_changedFrom, _y);
    _changedTo = std::max(_changedTo, _y + height);
    return entry;
}

void GlyphAtlas::Clear() {
    *this = GlyphAtlas();
}

std::pair<int, int> GlyphAtlas::TakeChangedRows() {
    const int from = std::exchange(_changedFrom, kSide);
    // With no changes this is 0 - 2048, raised to 0 rows.
    return {from, std::max(0, std::exchange(_changedTo, 0) - from)};
}

}  // namespace Mirrorling
