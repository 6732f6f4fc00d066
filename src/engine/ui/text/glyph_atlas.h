#pragma once

#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/ui/text/font.h"

namespace Mirrorling {

/// Packs the glyphs in use into one coverage picture, in rows from the top.
class GlyphAtlas {
public:
    static constexpr int kSide = 2048;

    /// A glyph's place in the picture, with the bearing of its `GlyphBitmap`.
    struct Entry {
        int x = 0, y = 0, width = 0, height = 0, left = 0, top = 0;
    };

    /// Rasterizes the glyph on first use. A glyph that finds no room is empty, and makes the atlas `IsFull`.
    Entry Find(const Font& font, uint32_t glyph, float pixelSize, float shift);
    bool IsFull() const { return _full; }
    void Clear();

    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    /// The first row that changed since the last call, and the number of rows from there.
    std::pair<int, int> TakeChangedRows();

private:
    Entry Add(const GlyphBitmap& bitmap);

    std::map<std::tuple<const Font*, uint32_t, int, int>, Entry> _entries;
    std::vector<uint8_t> _pixels = std::vector<uint8_t>(kSide * kSide);
    int _x = 0, _y = 0, _rowHeight = 0;
    int _changedFrom = kSide, _changedTo = 0;
    bool _full = false;
};

}  // namespace Mirrorling
