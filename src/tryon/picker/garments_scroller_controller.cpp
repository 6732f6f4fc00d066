#include "tryon/picker/garments_scroller_controller.h"

#include "core/log.h"
#include "tryon/garments/catalogue.h"
#include "tryon/garments/garment_asset.h"

namespace Vorn::VTO {
namespace {

constexpr float kPreloadLookAhead = 10000;

}  // namespace

MIRRORLING_REGISTER(GarmentsScrollerController);

void GarmentsScrollerController::Describe(Type<GarmentsScrollerController>& type) {
    type.Extends<PickerRow>().Field("server", &GarmentsScrollerController::server);
    type.Field("factoryFinishedEvent", &GarmentsScrollerController::factoryFinishedEvent);
}

void GarmentsScrollerController::Connect(Wiring wiring) {
    using Self = GarmentsScrollerController;
    _wiring = std::move(wiring);
    ConnectScroller(kPreloadLookAhead);
    factoryFinishedEvent->OnEvent.Add(this, &Self::FactoryFinished);
    if (_wiring.selectClothModel) _wiring.selectClothModel->OnEvent.Add(this, &Self::SelectByModel);
    for (const Ref<StringObjectEvent>& rival : _wiring.rivalModels) rival->OnEvent.Add(this, &Self::YieldTo);
    if (_wiring.deSelectClothProperties)
        _wiring.deSelectClothProperties->OnPrimaryEvent.Add(this, &Self::JumpToDefaultButton);
    // An outfit is taken off by tops and by bottoms, of which that channel can name only one.
    _wiring.select.properties->OnSecondaryEvent.Add(this, &Self::JumpToDefaultButton);
}

void GarmentsScrollerController::AddProperties(const GarmentRecord& record) {
    const AssetsSDK::ModelUrlsPtr urls = UrlsOf(*server, record->id);
    _lastCreatedCell =
        std::make_shared<SizeData>(SizeData{.Props = record, .ImageUrl = urls ? urls->GetPreviewUrl() : ""});

    const auto [entry, isNew] = _indexOfModel.try_emplace(record->model, GetNumberOfCells());
    if (isNew) _data.emplace_back();
    _data[entry->second].Sizes[record->size] = _lastCreatedCell;

    const GarmentRecord& worn = _wiring.select.properties->LastPrimary();
    _selected = worn && worn->id == record->id ? std::optional(entry->second) : std::nullopt;
}

void GarmentsScrollerController::AddGltfAndFinish(Ref<GltfCustomAsset> asset) {
    _lastCreatedCell->Asset = asset;
    // One reload by the end of the frame serves all the garments that come in it.
    scroller->SetSource(this);
    if (_selected) _currentCell = *_selected;
}

Routine<> GarmentsScrollerController::FactoryFinished() {
    Log::Message("Refresh factory was finished");
    _complete = true;
    RestoreSelectedByModel();
    co_await NextFrame();
    CentreCurrent();
    co_await WaitFrames(2);
    scroller->RefreshCells();
}

void GarmentsScrollerController::Show() {
    hidden = false;
    SetShown(true);
    _wiring.spinner->SetActive(_onWait != nullptr);
    pressed->OnEvent.RemoveAll(this);
    pressed->OnEvent.Add(this, &GarmentsScrollerController::SnapToButton);
}

void GarmentsScrollerController::Hide() {
    hidden = true;
    SetShown(false);
    _wiring.spinner->SetActive(false);
    pressed->OnEvent.RemoveAll(this);
}

void GarmentsScrollerController::FillCell(ScrollCell& cell) {
    dynamic_cast<ClothCellView&>(cell).SetData(_data.at(cell.DataIndex()));
}

void GarmentsScrollerController::OnSelect(int dataIndex) {
    // The model that was last asked for by name is put on at every opening, until another garment takes its place.
    if (dataIndex != _currentCell && _wiring.selectClothModel) _wiring.selectClothModel->OnEvent.RaiseAbsent();
    OnSelectGarment(dataIndex);
}

void GarmentsScrollerController::RestoreSelectedByModel() {
    if (_wiring.selectClothModel) SelectByModel(_wiring.selectClothModel->Last().value_or(""));
}

void GarmentsScrollerController::SelectByModel(const std::string& model) {
    // Until the list is complete the name waits on its channel: its garment may be still to come.
    if (model.empty() || !_complete) return;
    const auto known = _indexOfModel.find(model);
    OnSelectGarment(known == _indexOfModel.end() ? 0 : known->second);
    if (hidden) CentreCurrent();
}

/// What was asked for last must be worn in the end, even when an earlier wish takes longer to load.
void GarmentsScrollerController::YieldTo(const std::string& rivalModel) {
    if (rivalModel.empty()) return;
    if (_wiring.selectClothModel) _wiring.selectClothModel->OnEvent.RaiseAbsent();
    if (!_onWait) return;
    Await(nullptr);
    _currentCell = 0;
    CentreCurrent();
}

void GarmentsScrollerController::CentreCurrent() {
    if (_currentCell >= 0) scroller->JumpTo(_currentCell);
}

void GarmentsScrollerController::OnSelectGarment(int dataIndex) {
    if (dataIndex == _currentCell) return;
    _currentCell = dataIndex;

    // A failed load is never answered, and must not keep the loaded garments from being put on.
    if (_onWait && _onWait->GetComponent<GltfCustomAsset>()->Failed()) Await(nullptr);

    const Ref<GltfCustomAsset> asset = _data.at(dataIndex).LastSize()->Asset;
    if (asset->Loaded()) return SelectGarment(&asset->GetTransform());
    Await(&asset->GetTransform());
    _wiring.loadClothTransform->InvokePrimary(_onWait);
}

/// Waits for that garment's load to be answered, in place of any other; for none, ends the wait.
void GarmentsScrollerController::Await(Ref<Transform> garment) {
    _onWait = garment;
    auto& answers = _wiring.loadClothTransform->OnSecondaryEvent;
    answers.RemoveAll(this);
    if (garment) answers.Add(this, &GarmentsScrollerController::SelectGarment);
    _wiring.spinner->SetActive(garment && !hidden);
}

/// Puts on the centred garment, which need not be the given one.
void GarmentsScrollerController::SelectGarment(Ref<Transform> garment) {
    if (_onWait && garment != _onWait.Get()) return;
    Await(nullptr);

    const std::shared_ptr<SizeData> size = _data.at(_currentCell).LastSize();
    if (_wiring.select.properties->LastPrimary() == size->Props) return;
    Log::Message("VTO: GarmentsScrollerController: {}: Avatar is ready", garment->Name());
    _wiring.select.PutOn(size->Props, size->Asset);
}

void GarmentsScrollerController::JumpToDefaultButton() {
    if (_wiring.select.properties->LastPrimary()) return;
    if (_currentCell == 0) return SelectGarment(_data.front().LastSize()->Root);
    Await(nullptr);
    // Should the list be sent back to the garment that was taken off, that is a new choice.
    _currentCell = -1;
    SnapToButton(0);
}

}  // namespace Vorn::VTO
