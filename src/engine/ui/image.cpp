/*
 * Builds a box from the image's settings, fits the picture into it, and adds it to the draw list
 * after its shadow. An icon sprite without a material goes out as a glyph instead.
 */
#include "engine/ui/image.h"

#include "engine/ui/draw_list.h"

namespace Mirrorling {
namespace {

constexpr float kShadowDrop = 0.25f;  // of the shadow's spread

Rect ScaledAboutCenter(const Rect& rect, Vec2 scale) {
    // A scale of 0.5 takes 25 off each side of a width of 100. A scale of -1 turns the width into
    // -100 about the same centre, which mirrors it.
    return Expanded(rect, rect.Size() * (scale - 1.0f) / 2.0f);
}

}  // namespace

MIRRORLING_REGISTER(Image);

void Image::Describe(Type<Image>& type) {
    type.Extends<Graphic>();
    type.Field("sprite", &Image::sprite).Field("fit", &Image::fit).Field("mirrored", &Image::mirrored);
    type.Field("gradient", &Image::gradient).Field("radius", &Image::radius).Field("stroke", &Image::stroke);
    type.Field("border", &Image::border).Field("borderColor", &Image::borderColor);
    type.Field("shadow", &Image::shadow).Field("shadowColor", &Image::shadowColor);
    type.Field("fill", &Image::fill).Field("fillAmount", &Image::fillAmount);
    type.Method("SetSprite", &Image::SetSprite).Method("SetFillAmount", &Image::SetFillAmount);
    type.Method("SetBorderColor", &Image::SetBorderColor);
}

Rect Image::TouchArea() {
    return sprite.IconGlyph() != 0 || stroke > 0 ? Rect() : Graphic::TouchArea();
}

void Image::Draw(DrawList& list) {
    if (sprite.IconGlyph() != 0 && !GetMaterial()) return DrawIcon(list);

    const Color color = GetColor();
    Box box{.area = GetRect().LocalRect(),
            .top = color,
            .bottom = gradient.value_or(color),
            .radii = radius,
            .border = border,
            .borderColor = borderColor,
            .fill = fill,
            .fillAmount = fill == FillMethod::None ? 1 : fillAmount,
            .picture = sprite.GetTexture(),
            .material = GetMaterial()};
    // This comes before the shadow, which copies the box's area and so follows a contained
    // picture.
    if (box.picture) FitPicture(box);
    if (stroke > 0) {
        // The graphic's own colour moves to the outline, replacing any border set.
        box.top = box.bottom = {};
        box.border = stroke;
        box.borderColor = color;
    }
    if (shadow > 0) {
        Color shade = shadowColor;
        // The shadow fades along with the image.
        shade.a *= color.a;
        Box below{.area = box.area, .top = shade, .bottom = shade, .radii = radius, .blur = shadow};
        // A spread of 8 lowers the shadow by 2 units.
        below.area.y -= shadow * kShadowDrop;
        list.AddBox(below);
    }
    if (box.top.a > 0 || box.bottom.a > 0 || box.border > 0) list.AddBox(box);
}

void Image::DrawIcon(DrawList& list) {
    const Rect area = GetRect().LocalRect();
    const float size = std::min(area.width, area.height);
    // The pen is the lower left corner of a centred square: a 40 by 24 area gives size 24 and a
    // pen 12 left of and below the centre.
    if (size > 0) list.AddGlyph(Font::Icons(), sprite.IconGlyph(), size, area.Center() - size / 2, GetColor());
}

void Image::FitPicture(Box& box) const {
    box.uv = sprite.Region();
    const Vec2 scales = box.area.Size() / (Vec2(box.picture->Size()) * box.uv.Size());
    // An empty area or picture would give zero, infinite or undefined scales; the picture then
    // stays stretched.
    if (scales.x > 0 && scales.y > 0 && !glm::any(glm::isinf(scales))) {
        // A 100 by 100 picture in a 200 by 100 area has scales 2 and 1. Contain narrows the area
        // to 100 by 100; Cover keeps the area and shows the middle half of the picture's height.
        if (fit == ImageFit::Contain) box.area = ScaledAboutCenter(box.area, std::min(scales.x, scales.y) / scales);
        if (fit == ImageFit::Cover) box.uv = ScaledAboutCenter(box.uv, scales / std::max(scales.x, scales.y));
    }
    if (mirrored) box.uv = ScaledAboutCenter(box.uv, {-1, 1});
}

}  // namespace Mirrorling
