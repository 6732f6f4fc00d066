/*
 * Defines the animations of rectangles, graphics and groups of the interface. Most only name a
 * getter and a setter for PropertyAnimation; the one for alpha can also switch interaction off at
 * the start of a run and on at its end.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "ui/animation/value_animation.h"

namespace Tessaro::Animations {
namespace {

class AnchoredPosition final
    : public PropertyAnimation<UiRect, &UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition> {};
/// The size of the rectangle, not its scale.
class RectScale final : public PropertyAnimation<UiRect, &UiRect::SizeDelta, &UiRect::SetSizeDelta> {};
class GraphicColor final : public PropertyAnimation<Graphic, &Graphic::GetColor, &Graphic::SetColor> {};

class GroupAlpha final : public PropertyAnimation<UiGroup, &UiGroup::Alpha, &UiGroup::SetAlpha> {
public:
    static void Describe(Type<GroupAlpha>& type) {
        type.Extends<ValueAnimation<float>>();
        type.Field("alphaControlInteractivity", &GroupAlpha::alphaControlInteractivity);
    }

private:
    static constexpr float kFullyVisible = 0.999f;

    // Only the first target's alpha decides, but all targets are switched. A fade from 1 to 0
    // turns interaction off here and leaves it off; a fade from 0 to 1 changes nothing here and
    // turns it on in Finish. The base call comes first because it makes sure that a first target
    // exists.
    bool PrepareTargets() override {
        if (!PropertyAnimation::PrepareTargets()) return false;
        if (alphaControlInteractivity && First()->Alpha() > kFullyVisible) SetInteractable(false);
        return true;
    }

    void Finish() override {
        if (alphaControlInteractivity && First()->Alpha() >= kFullyVisible) SetInteractable(true);
    }

    void SetInteractable(bool interactable) {
        for (const Ref<SceneComponent>& target : Components) target.As<UiGroup>()->SetInteractable(interactable);
    }

    bool alphaControlInteractivity = false;
};

MIRRORLING_REGISTER(AnchoredPosition);
MIRRORLING_REGISTER(RectScale);
MIRRORLING_REGISTER(GraphicColor);
MIRRORLING_REGISTER(GroupAlpha);

}  // namespace
}  // namespace Tessaro::Animations
