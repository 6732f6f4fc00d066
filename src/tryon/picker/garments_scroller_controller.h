#pragma once

#include "tryon/picker/cloth_cell_views.h"

namespace Vorn::VTO {

/// The garment list of one placement. The garment that comes to rest in the centre is loaded and put on.
class GarmentsScrollerController final : public Animations::PickerRow {
public:
    /// What the placement menu hands over.
    struct Wiring {
        Ref<StringObjectEvent> selectClothModel;  // optional
        /// Those of the placements whose garments take this one's off.
        std::vector<Ref<StringObjectEvent>> rivalModels;
        Ref<TransformChannel> loadClothTransform;
        SelectChannels select;
        /// Optional: its primary sends a list whose garment was taken off back to its first cell.
        Ref<PropertiesChannel> deSelectClothProperties;
        Ref<SceneObject> spinner;
    };

    static void Describe(Type<GarmentsScrollerController>& type);

    /// Comes before anything else. The factory may finish within the frame that makes the list.
    void Connect(Wiring wiring);

    /// One call of each per garment, in this order.
    void AddProperties(const GarmentRecord& record);
    void AddTransformToData(Ref<Transform> garment) { _lastCreatedCell->Root = garment; }
    void AddGltfAndFinish(Ref<GltfCustomAsset> asset);

    void Show();
    void Hide();

    int GetNumberOfCells() override { return static_cast<int>(_data.size()); }
    float GetCellViewSize(int) override { return ClothCellView::kWidth; }

private:
    void FillCell(ScrollCell& cell) override;
    void OnSelect(int dataIndex) override;
    Routine<> FactoryFinished();
    void RestoreSelectedByModel();
    void SelectByModel(const std::string& model);
    void YieldTo(const std::string& rivalModel);
    void OnSelectGarment(int dataIndex);
    void SelectGarment(Ref<Transform> garment);
    void JumpToDefaultButton();
    void Await(Ref<Transform> garment);
    void CentreCurrent();

    Ref<AssetsServer> server;
    Ref<FactoryFinishedEvent> factoryFinishedEvent;

    Wiring _wiring;
    std::vector<GarmentCellData> _data;
    std::map<std::string, int> _indexOfModel;
    std::shared_ptr<SizeData> _lastCreatedCell;
    std::optional<int> _selected;
    int _currentCell = -1;
    bool hidden = true;
    bool _complete = false;
    Ref<Transform> _onWait;
};

}  // namespace Vorn::VTO
