/*
 * Drives a carousel and a pager with simulated fingers and checks where they come to rest and
 * which index they report. Numbers is the source of the cells: the list asks it for count, size
 * and view, and tells it when a cell appears or goes and when a snap has ended. The tests read its
 * `snapped` and `shown` records after letting time pass. CellTrack, the arithmetic of cell
 * positions, is tested on its own.
 */
#include "engine/ui/scroll_list.h"

#include <gmock/gmock.h>

#include "engine/ui/label.h"
#include "support/ui_driver.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kAssets = R"(
template NumberCell() : RoundCell() {
    ScrollCell {}
    object Number : Heading() {}
})";

constexpr const char* kScene = R"(
object Root : Screen() {
    Image { color: $stageTop, gradient: $stageBottom }
    object Numbers : Carousel() { UiRect { bottom: $carouselBottom } }
    object Pages : Pager() { UiRect { top: 0, height: 200 } }
})";

/// A controller as the app's lists have one.
class Numbers final : public Owner, public ScrollListSource {
public:
    // The template, the look-ahead and the listeners are in place before SetSource, so the first
    // cells already find what they need and pass through Fill. The carousel's own rectangle is one
    // cell wide, 66; looking 187 further on both sides covers a screen 375 wide.
    Numbers(TestApp& app, const char* name, int count) : list(app.Component<ScrollList>(name)), count(count) {
        _cell = app.Asset<ObjectTemplate>("NumberCell");
        list->SetLookAhead(187, 187);
        list->onSnapped.Add(this, [this](int index) { snapped.push_back(index); });
        list->onCellVisibilityChanged.Add(this, &Numbers::Fill);
        list->SetSource(this);
        app.Step();
    }

    int GetNumberOfCells() override { return count; }
    // A cell is as wide as the list, so one step of scrolling brings the next cell to the same
    // place.
    float GetCellViewSize(int) override { return list->GetRect().Width(); }
    ScrollCell& GetCellView(ScrollList& from, int index) override { return from.TakeCell(*_cell, index); }

    Ref<ScrollList> list;
    int count;
    int shown = 0;
    std::vector<int> snapped;

private:
    // Runs both when a cell appears and when it goes, so `shown` is the number of cells in view at
    // the moment.
    void Fill(ScrollCell* cell) {
        shown += cell->IsShown() ? 1 : -1;
        cell->GetObject().GetComponentInChildren<Label>()->SetText(std::to_string(cell->DataIndex()));
        // Cells are used again for other indices. Without clearing, a tap would also run the
        // handlers from earlier uses.
        cell->GetButton()->onClick.Clear();
        cell->GetButton()->onClick.Add(
            this, [this, cell] { list->JumpAndSnap(cell->DataIndex(), ScrollTween::EaseOutQuad, 0.35f); });
    }

    Ref<ObjectTemplate> _cell;
};

class ScrollLists : public testing::Test {
protected:
    ScrollLists() { app.AddScene("lists"); }

    TestApp app{{.content = {{"lists.assets", kAssets}, {"lists.scene", kScene}}}};
    UiDriver ui{app};
};

// With a gap of 10 the cells lie at 0 to 10, 20 to 50 and 60 to 80. A gap belongs to the cell
// before it, so 19 still gives index 0, and positions outside the track give the nearest cell.
TEST(CellTrack, FindsSlotsOfUnevenCellsAtAndBetweenTheirEdges) {
    const CellTrack track({10, 30, 20}, 10);
    for (const auto& [position, index] : {std::pair{-5, 0}, {0, 0}, {19, 0}, {20, 1}, {60, 2}, {500, 2}}) {
        EXPECT_EQ(track.IndexAt(position), index) << position;
    }
    // The end is exclusive: cell 2 begins exactly at 60 and is not part of the range from 20 to
    // 60.
    EXPECT_EQ(track.Between(20, 60).first, 1);
    EXPECT_EQ(track.Between(20, 60).end, 2);
    EXPECT_EQ(track.Between(90, 200).end, 0);
    EXPECT_EQ(track.ScrollableLength(10), 80);
    EXPECT_EQ(track.ScrollableLength(200), 60);
}

TEST_F(ScrollLists, ATappedNeighbourTravelsToTheCentreBeforeItIsReported) {
    Numbers numbers(app, "Numbers", 10);
    ui.Tap("2");
    // The jump takes 0.35 seconds. After 0.3 nothing may be reported yet; after 0.4 the snap is
    // done.
    app.StepSeconds(0.3);
    EXPECT_THAT(numbers.snapped, IsEmpty());
    app.StepSeconds(0.1);
    EXPECT_THAT(numbers.snapped, ElementsAre(2));
    EXPECT_NEAR(ui.Locate("Cell 2").x, 375 / 2.0f, 0.01f);
    // The middle of a list 66 wide.
    EXPECT_EQ(numbers.list->CellAt(2)->PositionInList(), 33);
    ui.Screenshot("scroll-list");
}

// The drag covers 200 units, about three cells, so an index above 6 shows that the list coasted on
// after the release. It must then rest exactly on a cell and report just once.
TEST_F(ScrollLists, AFlickCoastsOnAndSnapsOnceWithAHandfulOfCells) {
    Numbers numbers(app, "Numbers", 10000);
    ui.Drag("2", {-200, 0}, 0.1);
    EXPECT_LT(numbers.list->LinearVelocity(), -1000);
    app.StepSeconds(3);
    ASSERT_EQ(numbers.snapped.size(), 1u);
    EXPECT_GT(numbers.snapped[0], 6);
    EXPECT_EQ(numbers.list->ScrollPosition(), numbers.snapped[0] * 66);

    numbers.list->Reload(1);
    EXPECT_TRUE(numbers.list->CellAt(9999));
    // The last cell is in the middle and the view reaches 187 to its left, which is 2.8 cells.
    // That makes three neighbours and the cell itself.
    EXPECT_EQ(numbers.shown, 4);
    // The view spans 66 + 2 * 187 = 440, or 6.7 cells, so at most eight touch it at once. The
    // limit shows that cells are reused and not created for each of the 10000 entries.
    EXPECT_LE(app.Find("Cells")->GetTransform().Children().size(), 9u);
}

TEST_F(ScrollLists, SpringsBackFromEitherEnd) {
    Numbers numbers(app, "Numbers", 3);
    // The first drag pulls beyond the start and the second beyond the end, which lies at 2 * 66 =
    // 132. Each must come back to the nearest real cell and report it.
    for (const float way : {150.0f, -300.0f}) {
        ui.Drag("Numbers", {way, 0}, 0.1);
        app.StepSeconds(1);
    }
    EXPECT_THAT(numbers.snapped, ElementsAre(0, 2));
}

// The drag begins while the tap's jump is still running, so index 2 is never reached or reported;
// only the place where the drag ends counts.
TEST_F(ScrollLists, StillSnapsWhenADragOrAReloadCutsATapShort) {
    Numbers numbers(app, "Numbers", 10);
    ui.Tap("2");
    ui.DragFrom({187, 136}, {-250, 0}, 2);
    app.StepSeconds(1);
    EXPECT_THAT(std::exchange(numbers.snapped, {}), ElementsAre(5));

    ui.Tap("6");
    // The jump's target 6 no longer exists after the reload, so the list settles on the last cell
    // left, index 1.
    numbers.count = 2;
    numbers.list->Reload();
    app.StepSeconds(1);
    EXPECT_THAT(std::exchange(numbers.snapped, {}), ElementsAre(1));

    ui.Tap("0");
    // With no cells there is nothing to snap to, and each cell that was shown must have been
    // reported as gone, or `shown` would stay above 0.
    numbers.count = 0;
    numbers.list->Reload();
    app.StepSeconds(1);
    EXPECT_THAT(numbers.snapped, IsEmpty());
    EXPECT_EQ(numbers.shown, 0);
}

TEST_F(ScrollLists, APagerThatWatchesTheLeadingEdgeTurnsOnAShortSwipe) {
    Numbers pages(app, "Pages", 3);
    // Moving forward, the list watches the point at 0.9 of its view, so the next page wins once a
    // tenth of it has come in. Moving back it watches 0.1, for the same effect on the other side.
    pages.list->onScrolled.Add(&pages,
                               [&] { pages.list->SetSnapWatchOffset(pages.list->LinearVelocity() > 0 ? 0.1f : 0.9f); });
    for (const float way : {-60.0f, -25.0f, -170.0f, 60.0f}) {
        ui.DragFrom({187, 700}, {way, 0}, 0.1);
        app.StepSeconds(0.5);
    }
    // The swipe by 25 is too short to turn the page and snaps back to page 1, which is why 1 is
    // reported twice.
    EXPECT_THAT(pages.snapped, ElementsAre(1, 1, 2, 1));
}

}  // namespace
}  // namespace Mirrorling
