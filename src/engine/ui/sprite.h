#pragma once

#include "engine/render/texture.h"

namespace Mirrorling {

/// A picture for an image: nothing, an icon or a texture. In content it is an icon's name ("photo_camera", from the
/// Material icon font) or a reference to a texture.
class Sprite {
public:
    Sprite() = default;
    /// `region` is the part of the texture to show, from 0 to 1.
    Sprite(Ref<Texture> texture, Rect region = {0, 0, 1, 1}) : _texture(std::move(texture)), _region(region) {}
    /// Empty when there is no such icon.
    static Sprite Icon(std::string_view name);

    explicit operator bool() const { return _glyph != 0 || _texture; }
    bool operator==(const Sprite& other) const;

    uint32_t IconGlyph() const { return _glyph; }
    Rect Region() const { return _region; }
    /// For a shader's texture property. An icon comes as a square picture, white on transparent.
    Texture* GetTexture() const;

private:
    uint32_t _glyph = 0;
    Ref<Texture> _texture;
    Rect _region{0, 0, 1, 1};
};

template <>
struct Coding<Sprite> {
    static void Read(Sprite& target, const Value& value, Reader& reader);
};

/// An icon as a texture of its own, for a field that takes only textures.
class IconTexture final : public Texture {
public:
    static void Describe(Type<IconTexture>& type);

    void OnEnable() override;

private:
    Sprite icon;
    Color color = Color::White();
    Color background;
    float scale = 1;  // of the icon, against the picture's side
};

}  // namespace Mirrorling
