/*
 * Collects boxes and glyphs as pixel-space quads and groups neighbouring ones that share their
 * drawing settings into batches. A frame starts with Begin, and SetState then fixes the transform,
 * alpha and clip that later additions use. Both kinds of shape end in AddQuad, which drops what
 * can't be seen.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <cmath>

namespace Mirrorling {
namespace {

enum class Source { Solid, Glyph, Picture, Shadow };

constexpr Vec2 kCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr float kAreaWorthABatch = 100 * 100;
constexpr float kSmallestScale = 1e-4f;

}  // namespace

void DrawList::Begin(glm::ivec2 screenPixels, float pixelsPerUnit) {
    _vertices.clear();
    _batches.clear();
    _screenPixels = screenPixels;
    _pixelsPerUnit = pixelsPerUnit;
    // The atlas is emptied only between frames, since vertices already added hold places in it.
    if (_atlas.IsFull()) _atlas.Clear();
}

void DrawList::SetState(const Mat4& localToUi, float alpha, const Clip& clip) {
    _axisX = Vec2(localToUi[0]) * _pixelsPerUnit;
    _axisY = Vec2(localToUi[1]) * _pixelsPerUnit;
    _origin = Vec2(localToUi[3]) * _pixelsPerUnit;
    // True only without scaling, rotation or flipping; a plain shift still counts as unscaled.
    _unscaled = _axisX == Vec2(_pixelsPerUnit, 0) && _axisY == Vec2(0, _pixelsPerUnit);
    _alpha = alpha;
    _clip = clip;
}

void DrawList::AddBox(const Box& box) {
    const float scale = std::min(glm::length(_axisX), glm::length(_axisY));
    const Vec2 halfSize = box.area.Size() / 2.0f;
    // The scale limit also keeps the division below from blowing up on a collapsed transform.
    if (scale < kSmallestScale || halfSize.x <= 0 || halfSize.y <= 0 || box.fillAmount <= 0) return;

    // A square, upright box keeps hard edges, so that neighbours meet without a seam.
    const bool hard = _unscaled && box.radii == Vec4(0) && box.blur == 0 && !box.material;
    // One pixel in local units, so 0.5 at two pixels per unit, unless the blur asks for more.
    const float softEdge = std::max(1 / scale, box.blur * 2);
    // A soft box gets a larger quad, so that the outer half of its edge has room. The texture
    // coordinates below run on past the picture's region in the same proportion.
    const Vec2 reach = halfSize + (hard ? 0 : softEdge / 2);
    const Source source = box.picture ? Source::Picture : (box.blur > 0 ? Source::Shadow : Source::Solid);
    Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 local = (kCorners[i] * 2.0f - 1.0f) * reach;
        corners[i] = {
            .place = Vec4(ToPixels(box.area.Center() + local), local),
            .uv = box.uv.Center() + local / box.area.Size() * box.uv.Size(),
            .tint = Faded(kCorners[i].y > 0 ? box.top : box.bottom),
            .borderColor = Faded(box.borderColor),
            .shape = Vec4(halfSize + (hard ? softEdge / 2 : 0), softEdge,
                          box.border + (hard && box.border > 0 ? softEdge / 2 : 0)),
            .radii = glm::min(box.radii, std::min(halfSize.x, halfSize.y)),
            .style = Vec3(source, box.fill, box.fillAmount),
        };
    }
    // A clip other than the default one rules this out, because its edge may cut through the quad.
    const bool flat = hard && box.border == 0 && box.fill == FillMethod::None && _clip == Clip();
    // Only large boxes are marked flat, as a change of the flag starts a new batch and small ones
    // would split their neighbours' batches.
    AddQuad(corners, box.material, box.picture, flat && box.area.width * box.area.height >= kAreaWorthABatch);
}

void DrawList::AddGlyph(const Font& font, uint32_t glyph, float size, Vec2 pen, Color color) {
    // Unscaled glyphs land on whole pixels, with the rest of the way drawn into their bitmaps. Others are stretched.
    Vec2 origin = ToPixels(pen);
    float shift = 0;
    if (_unscaled) {
        // A pen at 10.3 pixels gives origin 10 and shift 0.3. Vertically the origin is just
        // rounded.
        shift = origin.x - std::floor(origin.x);
        origin = {std::floor(origin.x), std::round(origin.y)};
    }
    const GlyphAtlas::Entry entry = _atlas.Find(font, glyph, size * _pixelsPerUnit, shift);
    if (entry.width == 0) return;

    Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        // Bitmap rows run downwards while the corners go from the bottom up, hence the flipped y.
        const Vec2 texel = Vec2(kCorners[i].x, 1 - kCorners[i].y) * Vec2(entry.width, entry.height);
        // The bitmap is measured in pixels, and the axes multiply by pixels per unit again, so
        // that factor is divided out first.
        const Vec2 offset = Vec2(entry.left + texel.x, entry.top - texel.y) / _pixelsPerUnit;
        corners[i] = {
            .place = Vec4(origin + _axisX * offset.x + _axisY * offset.y, 0, 0),
            .uv = (Vec2(entry.x, entry.y) + texel) / static_cast<float>(GlyphAtlas::kSide),
            .tint = Faded(color),
            .shape = {1, 1, 1, 0},
            .style = Vec3(Source::Glyph, FillMethod::None, 1),
        };
    }
    AddQuad(corners, nullptr, nullptr, false);
}

void DrawList::AddQuad(const Vertex (&corners)[4], Material* material, Texture* picture, bool flat) {
    Vec2 low(corners[0].place), high(corners[0].place);
    for (const Vertex& corner : corners) {
        low = glm::min(low, Vec2(corner.place));
        high = glm::max(high, Vec2(corner.place));
    }
    // The bounds serve only to reject quads outside the screen or clip; the vertices themselves
    // are not cut.
    low = glm::max(low, glm::max(Vec2(0), _clip.area.Min() * _pixelsPerUnit));
    high = glm::min(high, glm::min(_screenPixels, _clip.area.Max() * _pixelsPerUnit));
    if (low.x >= high.x || low.y >= high.y) return;

    // Only the last batch can be joined, which keeps the drawing order.
    if (_batches.empty() || _batches.back().material != material || _batches.back().picture != picture ||
        _batches.back().clip != _clip || _batches.back().flat != flat) {
        _batches.push_back({static_cast<int>(_vertices.size()), 0, material, picture, _clip, flat});
    }
    for (const int corner : {0, 1, 2, 0, 2, 3}) _vertices.push_back(corners[corner]);
    _batches.back().vertexCount += 6;
}

}  // namespace Mirrorling
