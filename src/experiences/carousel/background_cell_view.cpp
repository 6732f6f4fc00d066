/*
 * Fills a carousel cell with an experience's icon and title, and restyles it by its distance from
 * the resting place. Filling is a delayed routine held in a field, so that new data or clearing
 * can cancel it, while the styling is worked out anew at each refresh and needs no data.
 */
#include "experiences/carousel/background_cell_view.h"

#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "framework/math/tes_math.h"

namespace Vorn::Experiences {
namespace {

constexpr float kRestingPlace = 32;
/// A cell looks centred up to the first distance, and fully aside from the second.
constexpr float kCentredDistance = 10;
constexpr float kAsideDistance = 40;
const PropertyId kPreview("_Preview");
const PropertyId kPreviewScale("_PreviewScale");
const PropertyId kBgOffset("_BgOffset");

}  // namespace

MIRRORLING_REGISTER(BackgroundCellView);

void BackgroundCellView::Describe(Type<BackgroundCellView>& type) {
    using Self = BackgroundCellView;
    type.Extends<ScrollCell>().Field("cellImage", &Self::cellImage).Field("cellTitle", &Self::cellTitle);
    type.Field("cellLine", &Self::cellLine).Field("pressed", &Self::pressed);
}

void BackgroundCellView::OnStart() {
    // A cell without a button is still shown, but reports no presses.
    if (Button* button = GetButton()) button->onClick.Add(this, [this] { pressed->Invoke(DataIndex()); });
}

void BackgroundCellView::SetData(Ref<BackgroundsSettings> experience) {
    // A cell can be given other data within the two frames of waiting; without this the earlier
    // filling would go on beside the new one.
    _filling.Cancel();
    _filling = Fill(std::move(experience));
}

Routine<> BackgroundCellView::Fill(Ref<BackgroundsSettings> experience) {
    co_await WaitFrames(2);
    if (Material* material = cellImage->GetMaterial()) material->SetTexture(kPreview, experience->icon);
    cellTitle->SetText(experience->engTitle);
}

void BackgroundCellView::ClearImage() {
    // Otherwise a filling still waiting would put the preview back after it was cleared.
    _filling.Cancel();
    if (Material* material = cellImage->GetMaterial()) material->SetTexture(kPreview, nullptr);
}

void BackgroundCellView::RefreshCellView() {
    const auto byDistance = [distance = std::abs(PositionInList() - kRestingPlace)](float atCentre, float aside) {
        // At position 57 the distance is 25, halfway from 10 to 40, so the preview scale is 0.65,
        // the offset 0.175, the line's width 0.5 and the title's alpha 0.75.
        return TesMath::Remap(distance, kCentredDistance, kAsideDistance, atCentre, aside);
    };
    if (Material* material = cellImage->GetMaterial()) {
        material->SetFloat(kPreviewScale, byDistance(0.8f, 0.5f));
        material->SetFloat(kBgOffset, byDistance(0.1f, 0.25f));
    }
    cellLine->SetLocalScale({byDistance(1, 0), 1, 1});
    cellTitle->SetAlpha(byDistance(1, 0.5f));
}

}  // namespace Vorn::Experiences
