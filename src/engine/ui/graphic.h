#pragma once

#include "engine/render/material.h"
#include "engine/ui/ui_component.h"

namespace Mirrorling {

/// Something drawn in a UI rectangle.
class Graphic : public UiComponent {
public:
    static void Describe(Type<Graphic>& type);

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    void SetAlpha(float alpha) { color.a = alpha; }

    /// Null when it is drawn the plain way. The shader must include shaders/include/ui.glsl.
    Material* GetMaterial() const { return material; }
    void SetMaterial(Material* value) { material = value; }
    /// Swaps the material for a copy, so that values set on it reach no other graphic.
    void MakeMaterialUnique();

    void SetBlocksTouches(bool value) { blocksTouches = value; }
    Rect TouchArea() override { return blocksTouches ? GetRect().LocalRect() : Rect(); }

protected:
    Graphic(Color color, bool blocksTouches) : color(color), blocksTouches(blocksTouches) {}

private:
    Color color;
    Ref<Material> material;
    bool blocksTouches;
};

}  // namespace Mirrorling
