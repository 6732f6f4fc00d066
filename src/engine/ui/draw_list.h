#pragma once

#include <vector>

#include "engine/ui/fill_method.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/ui_state.h"

namespace Mirrorling {

class Material;
class Texture;

/// A rectangle with rounded corners, in the local units of the object that draws it.
struct Box {
    Rect area;
    Color top, bottom;
    Vec4 radii;  // top left, top right, bottom right, bottom left
    float border = 0;
    Color borderColor;
    float blur = 0;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    Texture* picture = nullptr;
    Rect uv{0, 0, 1, 1};
    Material* material = nullptr;
};

/// One frame of the UI as quads, in as few batches as its pictures, materials and masks allow.
class DrawList {
public:
    /// The attributes of content/shaders/include/ui.glsl, in order.
    struct Vertex {
        Vec4 place;
        Vec2 uv;
        Vec4 tint, borderColor, shape, radii;
        Vec3 style;
    };

    struct Batch {
        int firstVertex = 0, vertexCount = 0;
        Material* material = nullptr;
        Texture* picture = nullptr;  // the glyph atlas when null
        Clip clip;
        bool flat = false;  // its quads have no edge to smooth, cut or outline
    };

    void Begin(glm::ivec2 screenPixels, float pixelsPerUnit);
    /// Applies to what is added from now on.
    void SetState(const Mat4& localToUi, float alpha, const Clip& clip);

    void AddBox(const Box& box);
    void AddGlyph(const Font& font, uint32_t glyph, float size, Vec2 pen, Color color);

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<Batch>& Batches() const { return _batches; }
    GlyphAtlas& Atlas() { return _atlas; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }

private:
    Vec2 ToPixels(Vec2 local) const { return _origin + _axisX * local.x + _axisY * local.y; }
    Vec4 Faded(Color color) const { return {color.r, color.g, color.b, color.a * _alpha}; }
    /// The corners go anticlockwise from the bottom left.
    void AddQuad(const Vertex (&corners)[4], Material* material, Texture* picture, bool flat);

    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
    GlyphAtlas _atlas;
    Vec2 _screenPixels;
    float _pixelsPerUnit = 1;

    Vec2 _origin, _axisX, _axisY;  // local units to pixels
    bool _unscaled = true;
    float _alpha = 1;
    Clip _clip;
};

}  // namespace Mirrorling
