/*
 * Draws the two kinds of picker cell, type titles and animation icons. SetData fills a cell, and
 * RefreshCellView restyles it by its distance from the place where a centred cell rests. A title's
 * width comes from its text, so its resting place varies, while that of an icon is fixed.
 */
#include "avatars/picker/animation_cell_views.h"

#include <cctype>

#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace Vorn::Animations {
namespace {

constexpr float kWidthPerCharacter = 10;
constexpr float kTitleSpacing = 24;
constexpr float kIconRestingPlace = 32;

const PropertyId kPreview("_Preview");
const PropertyId kPreviewScale("_PreviewScale");

}  // namespace

MIRRORLING_REGISTER(AnimationTypeCellView);
MIRRORLING_REGISTER(AnimationCellView);

void AnimationTypeCellView::Describe(Type<AnimationTypeCellView>& type) {
    type.Extends<PickerCell>()
        .Field("title", &AnimationTypeCellView::title)
        .Field("line", &AnimationTypeCellView::line);
}

float AnimationTypeCellView::WidthFor(std::string_view typeName) {
    // "walk" gives 4 characters and a width of 40.
    return kWidthPerCharacter * CharacterCount(typeName);
}

void AnimationTypeCellView::SetData(std::string typeName) {
    GetRect().SetWidth(WidthFor(typeName));
    // The name must not be empty, or at() throws. The cast keeps bytes above 127 within the range
    // that toupper accepts.
    typeName.at(0) = static_cast<char>(std::toupper(static_cast<unsigned char>(typeName.at(0))));
    title->SetText(typeName);
}

void AnimationTypeCellView::RefreshCellView() {
    // A title 40 wide rests at (40 + 24) / 2 = 32.
    const float restingPlace = (GetRect().Width() + kTitleSpacing) / 2;
    line->GetTransform().SetLocalScale({ByDistance(restingPlace, 1, 0), 1, 1});
    title->SetAlpha(ByDistance(restingPlace, 1, 0.5f));
}

void AnimationCellView::Describe(Type<AnimationCellView>& type) {
    type.Extends<PickerCell>().Field("cellImage", &AnimationCellView::cellImage);
}

void AnimationCellView::OnCreate() {
    // The texture and scale are set on the material, so cells that shared one would change each
    // other's look.
    cellImage->MakeMaterialUnique();
}

Routine<> AnimationCellView::SetData(Ref<AnimationSettings> settings) {
    co_await NextFrame();
    if (Material* material = cellImage->GetMaterial()) material->SetTexture(kPreview, settings->icon);
}

void AnimationCellView::RefreshCellView() {
    if (Material* material = cellImage->GetMaterial()) {
        material->SetFloat(kPreviewScale, ByDistance(kIconRestingPlace, 0.7f, 0.5f));
    }
}

}  // namespace Vorn::Animations
