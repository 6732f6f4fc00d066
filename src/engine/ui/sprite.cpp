/*
 * Draws icon glyphs into square bitmaps and reads sprites from content. A sprite made from an icon
 * name holds just the glyph; its texture is drawn on the first `GetTexture` and shared through the
 * app state by the sprites with that glyph. `IconTexture` uses the same drawing code, but with its
 * own colours and scale.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <map>

#include "core/app_run.h"
#include "core/maths_coding.h"
#include "engine/ui/text/font.h"

namespace Mirrorling {
namespace {

constexpr int kIconSide = 128;

struct IconTextures {
    std::map<uint32_t, Ref<Texture>> byGlyph;
};

Bitmap DrawIcon(uint32_t glyph, Color color, Color background, float scale) {
    // Transparent pixels take the icon's colour, so that filtering leaves no dark fringe.
    if (background.a == 0) background = {color.r, color.g, color.b, 0};
    Bitmap picture(kIconSide, kIconSide, background);
    // A scale of 0.5 gives a size of 64 and a margin of 32 on each side.
    const int size = static_cast<int>(kIconSide * Clamp01(scale));
    const int margin = (kIconSide - size) / 2;
    const GlyphBitmap shape = Font::Icons().Rasterize(glyph, size);
    for (int row = 0; row < shape.height; ++row) {
        for (int column = 0; column < shape.width; ++column) {
            // Glyph rows run downwards while `y` runs upwards from the baseline: with margin 0 and
            // `top` 110, row 0 lands on y 109.
            const int x = margin + shape.left + column, y = margin + shape.top - 1 - row;
            // A glyph's outline may reach beyond its em square, and so beyond the picture.
            if (x < 0 || y < 0 || x >= kIconSide || y >= kIconSide) continue;
            picture.SetPixel(x, y, Lerp(background, color, shape.coverage[row * shape.width + column] / 255.0f));
        }
    }
    return picture;
}

// Empty text passes as well, and `Read` turns it into an empty sprite without refusing it.
bool IsIconName(const Value& value) {
    const auto allowed = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; };
    return value.IsText() && std::ranges::all_of(value.AsText(), allowed);
}

}  // namespace

MIRRORLING_REGISTER(IconTexture);

Sprite Sprite::Icon(std::string_view name) {
    Sprite sprite;
    sprite._glyph = FindIconGlyph(name);
    return sprite;
}

bool Sprite::operator==(const Sprite& other) const {
    return _glyph == other._glyph && _texture.Get() == other._texture.Get() && _region == other._region;
}

Texture* Sprite::GetTexture() const {
    if (_glyph == 0) return _texture;
    // The reference points into the map, so assigning the new texture below also caches it.
    Ref<Texture>& texture = AppState<IconTextures>().byGlyph[_glyph];
    if (!texture) texture = Create<Texture>(Texture::WithMipmaps(DrawIcon(_glyph, Color::White(), {}, 1)));
    return texture;
}

void Coding<Sprite>::Read(Sprite& target, const Value& value, Reader& reader) {
    if (IsIconName(value)) {
        target = Sprite::Icon(value.AsText());
        if (!target && !value.AsText().empty()) value.Refuse("there is no icon named '" + value.AsText() + "'");
    } else if (reader.IsContent()) {
        Ref<Texture> texture;
        Coding<Ref<Texture>>::Read(texture, value, reader);
        target = Sprite(std::move(texture));
    }
}

void IconTexture::Describe(Type<IconTexture>& type) {
    type.Field("icon", &IconTexture::icon).Field("color", &IconTexture::color);
    type.Field("background", &IconTexture::background).Field("scale", &IconTexture::scale);
}

void IconTexture::OnEnable() {
    SetPixels(DrawIcon(icon.IconGlyph(), color, background, scale));
}

}  // namespace Mirrorling
