/*
 * Runs one row of animation icons, from filling the cells to announcing the choice. A tap scrolls
 * the cell to the centre, and coming to rest there calls OnSelect, which raises the selection
 * event. The row listens to that same event, so that it returns to its first cell when an
 * animation of another type is selected.
 */
#include "avatars/picker/animation_scroller_controller.h"

#include "avatars/picker/animation_cell_views.h"

namespace Vorn::Animations {

MIRRORLING_REGISTER(AnimationScrollerController);

void AnimationScrollerController::Describe(Type<AnimationScrollerController>& type) {
    type.Extends<PickerRow>().Field("animationSelectEvent", &AnimationScrollerController::animationSelectEvent);
}

void AnimationScrollerController::OnStart() {
    animationSelectEvent->OnEvent.Add(this, &AnimationScrollerController::Reset);
    // Cells get their content only through the visibility hook, so the hooks are connected before
    // the list is loaded.
    ConnectScroller();
    scroller->SetSource(this);
    scroller->Reload();
}

void AnimationScrollerController::Show() {
    SetShown(true);
    // Dropping the old subscription first keeps a repeated Show from answering each tap twice.
    pressed->OnEvent.RemoveAll(this);
    pressed->OnEvent.Add(this, &AnimationScrollerController::SnapToButton);
}

void AnimationScrollerController::Hide() {
    SetShown(false);
    pressed->OnEvent.RemoveAll(this);
}

Routine<> AnimationScrollerController::SnapToCurrent() {
    co_await NextFrame();
    scroller->Reload();
    co_await WaitFrames(3);
    scroller->RefreshCells();
    // Compares pointers, not contents. If the selected animation isn't in this row, the list stays
    // where it is.
    const auto selected = std::ranges::find(_data, animationSelectEvent->Last().Get(), &Ref<AnimationSettings>::Get);
    if (selected != _data.end()) scroller->JumpTo(static_cast<int>(selected - _data.begin()));
}

float AnimationScrollerController::GetCellViewSize(int) {
    return AnimationCellView::kWidth;
}

void AnimationScrollerController::FillCell(ScrollCell& cell) {
    dynamic_cast<AnimationCellView&>(cell).SetData(_data.at(cell.DataIndex()));
}

void AnimationScrollerController::OnSelect(int dataIndex) {
    if (dataIndex >= GetNumberOfCells() || !_data[dataIndex]) return;
    // The first cell is also where the row is put back while an animation of another type plays.
    if (dataIndex == 0 && IsOfAnotherType(animationSelectEvent->Last())) return;
    animationSelectEvent->Invoke(_data[dataIndex]);
}

void AnimationScrollerController::Reset(const Ref<AnimationSettings>& selected) {
    if (IsOfAnotherType(selected)) scroller->JumpTo(0);
}

bool AnimationScrollerController::IsOfAnotherType(const Ref<AnimationSettings>& settings) const {
    // False while nothing is selected, so OnSelect may then announce the first cell.
    return settings && !_data.empty() && settings->type != _data.front()->type;
}

}  // namespace Vorn::Animations
