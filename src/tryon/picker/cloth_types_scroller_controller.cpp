/*
 * Builds the placement menu while garments are being announced, and shows the garment list of the
 * selected placement. Each garment comes as a record, a transform and a glTF asset, in that order:
 * the record finds or makes the list, and `_lastCreatedCell` directs the other two to it. The
 * scroller is reloaded after the asset if the menu has gained an entry. Both the selection and the
 * menu's appearance decide whether a list is visible.
 */
#include "tryon/picker/cloth_types_scroller_controller.h"

namespace Vorn::VTO {
namespace {

constexpr float kWidthPerCharacter = 9;

}  // namespace

MIRRORLING_REGISTER(ClothTypesScrollerController);

void ClothTypesScrollerController::Describe(Type<ClothTypesScrollerController>& type) {
    using Self = ClothTypesScrollerController;
    type.Extends<PickerRow>().Field("funcId", &Self::funcId).Field("garmentListTemplate", &Self::garmentListTemplate);
    type.Field("menuAppearance", &Self::menuAppearance).Field("createClothProperties", &Self::createClothProperties);
    type.Field("createClothTransform", &Self::createClothTransform).Field("createClothGltf", &Self::createClothGltf);
    type.Field("placementMapping", &Self::placementMapping).Field("titles", &Self::titles);
    type.Field("loadClothTransform", &Self::loadClothTransform).Field("selectClothModels", &Self::selectClothModels);
    type.Field("selectClothProperties", &Self::selectClothProperties);
    type.Field("deSelectClothProperties", &Self::deSelectClothProperties);
    type.Field("selectClothTransform", &Self::selectClothTransform).Field("selectClothGltf", &Self::selectClothGltf);
    type.Field("loaders", &Self::loaders);
}

void ClothTypesScrollerController::OnStart() {
    // Starts hidden, then shows itself if this menu had already been opened before the listeners
    // were added.
    Hide(funcId);
    Show(menuAppearance->LastPrimary().value_or(""));
    menuAppearance->OnPrimaryEvent.Add(this, &ClothTypesScrollerController::Show);
    menuAppearance->OnSecondaryEvent.Add(this, &ClothTypesScrollerController::Hide);

    createClothProperties->OnEvent.Add(this, &ClothTypesScrollerController::AddProperties);
    createClothTransform->OnEvent.Add(this, [this](const Ref<Transform>& garment) {
        // The transform carries no placement here, so it goes to the list of the last record, or
        // nowhere if there was none.
        if (_lastCreatedCell) _lastCreatedCell->AddTransformToData(garment);
    });
    createClothGltf->OnEvent.Add(this, &ClothTypesScrollerController::AddGltfAndFinish);
    pressed->OnEvent.Add(this, &ClothTypesScrollerController::SnapToButton);
    ConnectScroller();
    scroller->SetSource(this);
}

void ClothTypesScrollerController::Show(const std::string& menuId) {
    // The event is shared with other menus, whose ids are ignored.
    if (menuId != funcId) return;
    SetShown(true);
    if (CurrentList()) CurrentList()->Show();
}

void ClothTypesScrollerController::Hide(const std::string& menuId) {
    if (menuId != funcId) return;
    SetShown(false);
    if (CurrentList()) CurrentList()->Hide();
}

void ClothTypesScrollerController::AddProperties(GarmentRecord record) {
    // Overwritten even with null, so that the transform and asset of a placement that isn't
    // offered don't land in the previous garment's list.
    _lastCreatedCell = ListFor(record->placement);
    if (_lastCreatedCell) _lastCreatedCell->AddProperties(record);
}

void ClothTypesScrollerController::AddGltfAndFinish(Ref<GltfCustomAsset> asset) {
    if (!_lastCreatedCell) return;
    _lastCreatedCell->AddGltfAndFinish(asset);
    // The scroller still has the count of its last reload, so a difference means that `ListFor`
    // has added an entry. Another garment for a known placement needs no reload.
    if (scroller->Count() == GetNumberOfCells()) return;

    scroller->Reload();
    // With nothing selected yet, the scroller snaps to an entry; otherwise it returns to the one
    // selected before the reload.
    if (_currentCell < 0) return scroller->Snap();
    scroller->JumpTo(_currentCell);
}

GarmentsScrollerController* ClothTypesScrollerController::ListFor(const std::string& placement) {
    if (const auto known = std::ranges::find(_data, placement, &ClothType::placement); known != _data.end()) {
        return known->controller;
    }
    // An index equal to the size means the placement isn't in the mapping, and its garments are
    // then skipped.
    const std::size_t index = std::ranges::find(placementMapping, placement) - placementMapping.begin();
    if (index == placementMapping.size()) return nullptr;

    const Ref<SceneObject> made = Instantiate(*garmentListTemplate, GetTransform().Parent()->Parent());
    // `index` is valid for `placementMapping` only. The checked access throws if a parallel list
    // is shorter, and covers the plain `titles[index]` below.
    made->SetName(titles.at(index) + " list");
    const Ref<GarmentsScrollerController> list = made->GetComponentInChildren<GarmentsScrollerController>();
    list->Connect({
        .selectClothModel = selectClothModels.empty() ? nullptr : selectClothModels.at(index),
        .rivalModels = RivalModelsOf(index),
        .loadClothTransform = loadClothTransform.at(index),
        .select = {selectClothProperties.at(index), selectClothTransform.at(index), selectClothGltf.at(index)},
        .deSelectClothProperties = deSelectClothProperties.at(index),
        .spinner = loaders.at(index),
    });
    // Entries follow the order in which placements are first heard of, not that of the mapping. If
    // the second mapped placement comes first, it has index 0 in `_data` but 1 in the parallel
    // lists, so the two must not be mixed.
    _data.push_back({placement, titles[index], kWidthPerCharacter * Animations::CharacterCount(titles[index]), list});
    return list;
}

std::vector<Ref<StringObjectEvent>> ClothTypesScrollerController::RivalModelsOf(std::size_t index) const {
    // One placement takes off another when the channel that selects the first is the very channel
    // that deselects the second.
    const auto takesOff = [this](std::size_t one, std::size_t other) {
        return deSelectClothProperties.at(other).Get() == selectClothProperties.at(one).Get();
    };
    std::vector<Ref<StringObjectEvent>> rivals;
    for (std::size_t other = 0; other < selectClothModels.size(); ++other) {
        // Tested in both directions, so rivalry is mutual: if `deSelectClothProperties[2]` is
        // `selectClothProperties[0]`, lists 0 and 2 each get the other's model event. An empty
        // `selectClothModels` gives no rivals.
        if (takesOff(index, other) || takesOff(other, index)) rivals.push_back(selectClothModels[other]);
    }
    return rivals;
}

GarmentsScrollerController* ClothTypesScrollerController::CurrentList() const {
    // The index is -1 until the first selection, so callers that can run before it must check for
    // null.
    return _currentCell < 0 ? nullptr : _data[_currentCell].controller.Get();
}

void ClothTypesScrollerController::FillCell(ScrollCell& cell) {
    const ClothType& entry = _data.at(cell.DataIndex());
    dynamic_cast<ClothTypeCellView&>(cell).SetData(entry.title, entry.width);
}

/// The menu takes the width of the title that nears its centre, which keeps that title in the middle of the screen.
void ClothTypesScrollerController::RefreshSells() {
    // An empty menu has no entry whose width could be read below.
    if (scroller->Count() == 0) return;
    const float position = scroller->ScrollPosition();
    const int index = scroller->IndexAt(position + 1);
    const float width = GetCellViewSize(index);
    // For a title 90 wide whose centre is 15 away, this is 15 / 45, or a third. A menu 60 wide
    // then moves two thirds of the way, to 80. From half a title's width outwards the menu keeps
    // its width.
    const float away = Clamp01(std::abs(position - scroller->ScrollPositionOf(index)) / (width / 2));
    UiRect& rect = scroller->GetRect();
    rect.SetWidth(Lerp(rect.Width(), width, 1 - away));
    PickerRow::RefreshSells();
}

void ClothTypesScrollerController::OnSelect(int dataIndex) {
    // Selecting the same entry again would only hide its list and show it anew.
    if (dataIndex == _currentCell) return;
    // Must precede the assignment, since `CurrentList` goes by `_currentCell` and would otherwise
    // return the new list, leaving the old one visible.
    if (CurrentList()) CurrentList()->Hide();
    _currentCell = dataIndex;
    // A list selected while another menu is open stays hidden until `Show` is called for this one.
    if (menuAppearance->LastPrimary() == funcId) {
        CurrentList()->Show();
    } else {
        CurrentList()->Hide();
    }
}

}  // namespace Vorn::VTO
