/*
 * Feeds the target list to a scroll list with pages as wide as the scroller, and keeps the chosen
 * index in currentExport, so that the screen can open on the last choice. Cells are filled when
 * they come into view, and a snap to a page announces the change of target.
 */
#include "export/menu/games_scroller_controller.h"

#include "export/menu/game_cell_view.h"

namespace Vorn::GamesExport {
namespace {

constexpr float kPreloadDistance = 10000;
/// A page turns once this much of the next one has come in.
constexpr float kTurningFraction = 0.1f;

}  // namespace

MIRRORLING_REGISTER(GamesScrollerController);

void GamesScrollerController::Describe(Type<GamesScrollerController>& type) {
    using Self = GamesScrollerController;
    type.Field("_data", &Self::_data).Field("scroller", &Self::scroller);
    type.Field("cellViewTemplate", &Self::cellViewTemplate).Field("preloadCells", &Self::preloadCells);
    type.Field("OnDeselectExport", &Self::OnDeselectExport).Field("OnSelectExport", &Self::OnSelectExport);
    type.Field("currentExport", &Self::currentExport);
}

void GamesScrollerController::OnStart() {
    using Self = GamesScrollerController;
    _targets = _data->NestedOf<GameSettings>();
    scroller->onSnapped.Add(this, &Self::Select);
    scroller->onScrolled.Add(this, &Self::OnScrolled);
    scroller->onCellVisibilityChanged.Add(this, &Self::OnCellVisibilityChanged);

    // Without preloading, a parent 1000 wide gives a look-ahead of 500 on either side.
    const float lookAhead = preloadCells ? kPreloadDistance : scroller->GetRect().ParentRect()->Width() / 2;
    scroller->SetLookAhead(lookAhead, lookAhead);
    // The targets must be loaded by now, because the list gets its number of cells from them.
    scroller->SetSource(this);
    scroller->Reload();

    if (currentExport->Last() != 0) return scroller->JumpTo(currentExport->Last());
    Select(0);
}

ScrollCell& GamesScrollerController::GetCellView(ScrollList& list, int dataIndex) {
    return list.TakeCell(*cellViewTemplate, dataIndex);
}

void GamesScrollerController::OnScrolled() {
    scroller->RefreshCells();
    // Moving forward, the offset is 0.1; moving back or at rest it is 1 - 0.1 = 0.9, so a page
    // turns after a tenth in both directions.
    scroller->SetSnapWatchOffset(scroller->LinearVelocity() > 0 ? kTurningFraction : 1 - kTurningFraction);
}

void GamesScrollerController::OnCellVisibilityChanged(ScrollCell* cell) {
    auto& view = dynamic_cast<GameCellView&>(*cell);
    // A hidden cell gives up its sprite, and SetData sets it again on return.
    if (!view.IsShown()) return view.ClearImage();
    view.SetData(_targets.at(view.DataIndex()));
}

void GamesScrollerController::Select(int dataIndex) {
    // This must run before currentExport changes, as it names the old target. The initial
    // Select(0) therefore deselects and selects the same one.
    OnDeselectExport.Invoke(_targets.at(currentExport->Last())->GameName());
    currentExport->Invoke(dataIndex);
    OnSelectExport.Invoke(_targets.at(currentExport->Last())->GameName());
}

}  // namespace Vorn::GamesExport
