/*
 * Builds the animation menu from the catalogue and switches between its rows of icons. BuildMenu
 * groups the animations by type, makes a row for each, and only then feeds the titles to its own
 * list. When a title comes to rest, OnSelect makes its row the current one, and Show and Hide act
 * on that row together with the titles. Until the first selection there is no current row.
 */
#include "avatars/picker/animation_types_scroller_controller.h"

#include "avatars/picker/animation_cell_views.h"

namespace Vorn::Animations {
namespace {

constexpr std::string_view kMenuId = "animations";

}  // namespace

MIRRORLING_REGISTER(AnimationTypesScrollerController);

void AnimationTypesScrollerController::Describe(Type<AnimationTypesScrollerController>& type) {
    type.Extends<PickerRow>().Field("data", &AnimationTypesScrollerController::data);
    type.Field("listTemplate", &AnimationTypesScrollerController::listTemplate);
    type.Field("menuAppearance", &AnimationTypesScrollerController::menuAppearance);
}

Routine<> AnimationTypesScrollerController::BuildMenu() {
    Hide();
    // The subscriptions below hear only later changes, so the menu that was announced last is
    // applied by hand.
    Show(menuAppearance->LastPrimary().value_or(""));
    menuAppearance->OnPrimaryEvent.Add(this, &AnimationTypesScrollerController::Show);
    menuAppearance->OnSecondaryEvent.Add(this, &AnimationTypesScrollerController::Hide);
    if (!data) co_return;

    pressed->OnEvent.Add(this, &AnimationTypesScrollerController::SnapToButton);
    ConnectScroller();
    // Awaited one by one, so that a row made for one animation is found by the next of the same
    // type.
    for (const Ref<AnimationSettings>& settings : data->Animations()) co_await CreateAnimationMenu(settings);
    for (const TypeRow& row : _types) row.list->SnapToCurrent();
    scroller->SetSource(this);
    scroller->Reload();
    scroller->Snap();

    co_await WaitFrames(2);
    scroller->RefreshCells();
}

Routine<> AnimationTypesScrollerController::CreateAnimationMenu(Ref<AnimationSettings> settings) {
    // Kept as an index because push_back may move the elements. For a new type it equals the old
    // size, which is where the new row lands. Types walk, dance, walk give 0, 1, 0 and two rows.
    const auto index = std::ranges::find(_types, settings->type, &TypeRow::name) - _types.begin();
    if (index == std::ssize(_types)) {
        const Ref<SceneObject> made = Instantiate(*listTemplate, GetTransform().Parent());
        _types.push_back({settings->type, made->GetComponentInChildren<AnimationScrollerController>()});
        co_await NextFrame();
    }
    _types[index].list->AddSettings(settings);
}

void AnimationTypesScrollerController::Show(const std::string& menuId) {
    // The id of another menu is ignored here and hides nothing.
    if (menuId != kMenuId) return;
    SetShown(true);
    if (CurrentList()) CurrentList()->Show();
}

void AnimationTypesScrollerController::Hide() {
    SetShown(false);
    if (CurrentList()) CurrentList()->Hide();
}

float AnimationTypesScrollerController::GetCellViewSize(int dataIndex) {
    return AnimationTypeCellView::WidthFor(_types.at(dataIndex).name);
}

void AnimationTypesScrollerController::FillCell(ScrollCell& cell) {
    dynamic_cast<AnimationTypeCellView&>(cell).SetData(_types.at(cell.DataIndex()).name);
}

/// The row is as wide as the title that rests in it, and narrows to the spacing between two titles.
void AnimationTypesScrollerController::RefreshSells() {
    // Without cells there is no title to take a width from.
    if (scroller->Count() == 0) return;
    const float position = scroller->ScrollPosition();
    const int index = scroller->IndexAt(position);
    const float titleWidth = GetCellViewSize(index);
    // With a title 40 wide, a spacing of 20 and the list 10 past the title's place, this is 0.25
    // and the row becomes 35 wide.
    const float passed = Clamp01(std::abs(position - scroller->ScrollPositionOf(index)) / titleWidth);
    UiRect::Of(GetObject()).SetWidth(Lerp(titleWidth, scroller->Spacing(), passed));
    PickerRow::RefreshSells();
}

void AnimationTypesScrollerController::OnSelect(int dataIndex) {
    if (dataIndex >= GetNumberOfCells() || !_types[dataIndex].list) return;
    // Must come before the index changes, since CurrentList reads it.
    if (CurrentList()) CurrentList()->Hide();
    _currentCell = dataIndex;
    if (menuAppearance->LastPrimary() == kMenuId) {
        CurrentList()->Show();
    } else {
        // BuildMenu snaps whichever menu is up, so a row can become current while hidden. Show
        // then brings it up later.
        CurrentList()->Hide();
    }
}

}  // namespace Vorn::Animations
