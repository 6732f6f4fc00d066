#pragma once

#include "engine/ui/fill_method.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace Mirrorling {

struct Box;

/// How a texture meets a rectangle of another shape.
enum class ImageFit { Stretch, Contain, Cover };

/// A coloured box with rounded corners, which may show a texture; or an icon.
class Image final : public Graphic {
public:
    static void Describe(Type<Image>& type);

    Image() : Graphic(Color::White(), true) {}

    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(const Sprite& value) { sprite = value; }
    Texture* GetTexture() const { return sprite.GetTexture(); }
    void SetTexture(Texture* texture) { sprite = Sprite(texture); }
    void SetMirrored(bool value) { mirrored = value; }
    void SetFit(ImageFit value) { fit = value; }

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
    void SetBorderColor(Color value) { borderColor = value; }

    void Draw(DrawList& list) override;
    Rect TouchArea() override;

private:
    void DrawIcon(DrawList& list);
    void FitPicture(Box& box) const;

    Sprite sprite;
    ImageFit fit = ImageFit::Stretch;
    bool mirrored = false;
    std::optional<Color> gradient;  // the colour at the bottom edge
    Vec4 radius;                    // top left, top right, bottom right, bottom left
    float stroke = 0;               // draws only an outline of this width
    float border = 0;
    Color borderColor;
    float shadow = 0;  // how far it spreads
    Color shadowColor{0.09f, 0.07f, 0.25f, 0.12f};
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
};

}  // namespace Mirrorling
