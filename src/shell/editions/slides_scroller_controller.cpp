/*
 * Feeds a paged list from the slide registry and turns the list's callbacks into slide events. At
 * start it subscribes to the list, becomes its source and only then reloads, since the reload
 * needs a source to ask for cells. From there the list drives everything: a cell that comes into
 * view is given its slide, and a snap moves the current index and announces the change.
 */
#include "shell/editions/slides_scroller_controller.h"

namespace Vorn::ostrel {
namespace {

constexpr float kLookAhead = 3000;
// The list watches the edge at which the next page comes in, so that a short swipe is enough to turn it.
constexpr float kWatchWhenGoingBack = 0.1f;
constexpr float kWatchWhenGoingOn = 0.9f;

}  // namespace

using Self = SlidesScrollerController;

MIRRORLING_REGISTER(SlidesScrollerController);

void SlidesScrollerController::Describe(Type<Self>& type) {
    type.Field("_data", &Self::_data).Field("scroller", &Self::scroller);
    type.Field("cellViewTemplate", &Self::cellViewTemplate);
    type.Field("onDeselectSlide", &Self::onDeselectSlide).Field("onSelectSlide", &Self::onSelectSlide);
    type.Field("onSelectSlideCell", &Self::onSelectSlideCell);
}

void SlidesScrollerController::OnStart() {
    scroller->SetLookAhead(kLookAhead, kLookAhead);
    scroller->onSnapped.Add(this, &Self::OnSelectSlide);
    scroller->onScrolled.Add(this, &Self::OnScrolled);
    scroller->onCellVisibilityChanged.Add(this, &Self::CellViewVisibilityChanged);
    scroller->SetSource(this);
    scroller->Reload();
}

ScrollCell& SlidesScrollerController::GetCellView(ScrollList& list, int dataIndex) {
    return list.TakeCell(*cellViewTemplate, dataIndex);
}

// Reaches cells that are out of view too, because a cell is not removed from the list once it was
// shown.
void SlidesScrollerController::ResetButtons() {
    for (const Ref<SlideCellView>& cell : _cells) cell->ResetButtons();
}

void SlidesScrollerController::OnScrolled() {
    scroller->RefreshCells();
    // A velocity of exactly 0 counts as going on and watches 0.9.
    scroller->SetSnapWatchOffset(scroller->LinearVelocity() > 0 ? kWatchWhenGoingBack : kWatchWhenGoingOn);
}

void SlidesScrollerController::OnSelectSlide(int dataIndex) {
    // Goes out before the index moves, so a snap from page 0 to page 2 deselects slide 0, then
    // selects slide 2.
    onDeselectSlide(SlideAt(_currentCell));
    _currentCell = dataIndex;
    onSelectSlide(SlideAt(dataIndex));
    onSelectSlideCell(scroller->CellAt(dataIndex));
}

void SlidesScrollerController::CellViewVisibilityChanged(ScrollCell* cell) {
    const Ref<SlideCellView> view = &dynamic_cast<SlideCellView&>(*cell);
    if (!view->IsShown()) return view->ClearIcons();
    // A cell can come into view many times but is kept once.
    if (std::ranges::count(_cells, view) == 0) _cells.push_back(view);
    view->SetData(SlideAt(view->DataIndex()));
}

}  // namespace Vorn::ostrel
