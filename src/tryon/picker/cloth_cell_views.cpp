/*
 * Fills the cells of the placement and garment rows and restyles them by their distance from the
 * centre. A garment cell shows a built-in picture, a preview that has already arrived, or nothing
 * until its download ends. The download task is kept in the shared `SizeData`, so cells that show
 * the same garment later can use its result.
 */
#include "tryon/picker/cloth_cell_views.h"

#include "core/log.h"
#include "core/url.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/math/tes_math.h"
#include "framework/web/requests.h"
#include "tryon/garments/catalogue.h"

namespace Vorn::VTO {
namespace {

constexpr float kRestingPlace = 32;
constexpr float kAsideDistance = 40;
constexpr float kCentredScale = 0.7f;
constexpr float kAsideScale = 0.55f;
/// Cells ask for their previews one after another, from the centre outwards.
constexpr double kStaggerSeconds = 0.1;

const PropertyId kPreview("_Preview");
const PropertyId kPreviewScale("_PreviewScale");

Task<Ref<Texture>> DownloadPreview(std::string url) {
    Log::Message("Start load image");
    const WebRequest request = co_await Requests::Image(url, true);
    Log::Message("Finish load image");
    if (!Requests::Success(request)) Log::Error("Failed to download image [{}]: {}", WithoutQuery(url), request.error);
    co_return request.texture;
}

// The result is read only from a finished task that didn't fail. A null texture counts as not
// arrived, so it can be requested again.
bool HasArrived(const Task<Ref<Texture>>& preview) {
    return preview.IsDone() && !preview.HasFailed() && preview.Result();
}

}  // namespace

MIRRORLING_REGISTER(ClothTypeCellView);
MIRRORLING_REGISTER(ClothCellView);

void ClothTypeCellView::Describe(Type<ClothTypeCellView>& type) {
    type.Extends<PickerCell>().Field("title", &ClothTypeCellView::title).Field("line", &ClothTypeCellView::line);
}

void ClothTypeCellView::SetData(const std::string& text, float width) {
    title->SetText(text);
    GetRect().SetWidth(width);
}

void ClothTypeCellView::RefreshCellView() {
    // Half the width of the rect two levels up marks the centre.
    const float restingPlace = GetRect().ParentRect()->ParentRect()->Width() / 2;
    line->GetTransform().SetLocalScale({ByDistance(restingPlace, 1, 0), 1, 1});
    title->SetAlpha(ByDistance(restingPlace, 1, 0.5f));
}

void ClothCellView::Describe(Type<ClothCellView>& type) {
    type.Extends<PickerCell>().Field("cellImage", &ClothCellView::cellImage);
    type.Field("defaultPreviews", &ClothCellView::defaultPreviews).Field("emptyMark", &ClothCellView::emptyMark);
}

void ClothCellView::OnCreate() {
    // Preview and scale are material properties, so cells sharing one material would all show the
    // same picture.
    cellImage->MakeMaterialUnique();
}

void ClothCellView::SetData(const GarmentCellData& garment) {
    const std::shared_ptr<SizeData>& size = garment.LastSize();
    // Comes first, or a load begun for the previous garment could later put its picture into this
    // cell.
    _loadingImage.Cancel();
    if (emptyMark) emptyMark->SetActive(size->Props->type == kEmptyType);

    for (std::size_t placement = 0; placement < defaultPreviews.size(); ++placement) {
        if (size->Props->id == EmbeddedId(placement)) return SetImage(defaultPreviews[placement]);
    }
    if (HasArrived(size->Preview)) return SetImage(size->Preview.Result());
    // Removes the previous garment's picture while the new one loads, or for good when there is no
    // address.
    SetImage(nullptr);
    if (!size->ImageUrl.empty()) _loadingImage = LoadImage(size);
}

// The pointer is taken by value, which keeps the size alive through the waits.
Routine<> ClothCellView::LoadImage(std::shared_ptr<SizeData> size) {
    // A cell 132 units from the centre is two widths away and waits 0.2 seconds.
    co_await Delay(kStaggerSeconds * std::round(DistanceFromCentre() / kWidth));
    // A cell that was scrolled out during the delay starts no download.
    if (!IsShown()) co_return;
    // A running or arrived preview is reused; a failed or empty one is requested anew.
    if (!size->Preview.IsRunning() && !HasArrived(size->Preview)) size->Preview = DownloadPreview(size->ImageUrl);
    SetImage(co_await size->Preview);
}

void ClothCellView::SetImage(Texture* preview) {
    if (Material* material = cellImage->GetMaterial()) material->SetTexture(kPreview, preview);
}

float ClothCellView::DistanceFromCentre() const {
    return std::abs(PositionInList() - kRestingPlace);
}

void ClothCellView::RefreshCellView() {
    // The scale is 0.7 at the centre and 0.55 at a distance of 40.
    const float scale = TesMath::Remap(DistanceFromCentre(), 0, kAsideDistance, kCentredScale, kAsideScale);
    if (Material* material = cellImage->GetMaterial()) material->SetFloat(kPreviewScale, scale);
}

}  // namespace Vorn::VTO
