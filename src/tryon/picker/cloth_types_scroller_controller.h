#pragma once

#include "tryon/picker/garments_scroller_controller.h"

namespace Vorn::VTO {

/// One entry of the placement menu.
struct ClothType {
    std::string placement;
    std::string title;
    float width = 0;
    Ref<GarmentsScrollerController> controller;
};

/// The placement menu. It makes a garment list for each placement that it hears a garment of, and shows the list of the
/// placement in its centre.
class ClothTypesScrollerController final : public Animations::PickerRow {
public:
    static void Describe(Type<ClothTypesScrollerController>& type);

    int GetNumberOfCells() override { return static_cast<int>(_data.size()); }
    float GetCellViewSize(int dataIndex) override { return _data.at(dataIndex).width; }

private:
    void OnStart() override;
    void FillCell(ScrollCell& cell) override;
    void RefreshSells() override;
    void OnSelect(int dataIndex) override;

    void Show(const std::string& menuId);
    void Hide(const std::string& menuId);
    void AddProperties(GarmentRecord record);
    void AddGltfAndFinish(Ref<GltfCustomAsset> asset);
    GarmentsScrollerController* ListFor(const std::string& placement);
    std::vector<Ref<StringObjectEvent>> RivalModelsOf(std::size_t index) const;
    GarmentsScrollerController* CurrentList() const;

    std::string funcId = "vto";
    Ref<ObjectTemplate> garmentListTemplate;
    Ref<StringTwoStateEvent> menuAppearance;
    Ref<ClothPropertiesCreatedEvent> createClothProperties;
    Ref<ClothTransformCreatedEvent> createClothTransform;
    Ref<ClothGltfCreatedEvent> createClothGltf;

    // These are parallel. `selectClothModels` may be empty.
    std::vector<std::string> placementMapping, titles;
    std::vector<Ref<TransformChannel>> loadClothTransform, selectClothTransform;
    std::vector<Ref<StringObjectEvent>> selectClothModels;
    std::vector<Ref<PropertiesChannel>> selectClothProperties, deSelectClothProperties;
    std::vector<Ref<GltfChannel>> selectClothGltf;
    std::vector<Ref<SceneObject>> loaders;

    std::vector<ClothType> _data;
    int _currentCell = -1;
    /// The list that took the last record; none when the menu doesn't offer its placement.
    Ref<GarmentsScrollerController> _lastCreatedCell;
};

}  // namespace Vorn::VTO
