#pragma once

#include "avatars/picker/picker_row.h"
#include "core/ordered_map.h"
#include "engine/render/texture.h"
#include "tryon/garment_events.h"

namespace Mirrorling {
class Image;
class Label;
}  // namespace Mirrorling

namespace Vorn::VTO {

/// One size of a garment model.
struct SizeData {
    GarmentRecord Props;
    Ref<Transform> Root;
    Ref<GltfCustomAsset> Asset;
    std::string ImageUrl;
    /// The download of the preview, which outlives the cell that started it.
    Task<Ref<Texture>> Preview;
};

/// One garment model. Its last size is the one that is shown and put on.
struct GarmentCellData {
    const std::shared_ptr<SizeData>& LastSize() const { return std::prev(Sizes.end())->second; }

    OrderedMap<std::string, std::shared_ptr<SizeData>> Sizes;
};

/// The title of a placement, underlined while it is in the centre.
class ClothTypeCellView final : public Animations::PickerCell {
public:
    static void Describe(Type<ClothTypeCellView>& type);

    void SetData(const std::string& text, float width);
    void RefreshCellView() override;

private:
    Ref<Label> title;
    Ref<UiRect> line;
};

/// The preview of a garment, larger while it is in the centre.
class ClothCellView final : public Animations::PickerCell {
public:
    static constexpr float kWidth = 66;

    static void Describe(Type<ClothCellView>& type);

    void SetData(const GarmentCellData& garment);
    void RefreshCellView() override;

private:
    void OnCreate() override;
    Routine<> LoadImage(std::shared_ptr<SizeData> size);
    void SetImage(Texture* preview);
    float DistanceFromCentre() const;

    Ref<Image> cellImage;
    std::vector<Ref<Texture>> defaultPreviews;  // of the built-in garments, by placement
    /// Optional: shown for an empty garment.
    Ref<SceneObject> emptyMark;

    Task<> _loadingImage;
};

}  // namespace Vorn::VTO
