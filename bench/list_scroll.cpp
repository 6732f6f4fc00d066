// A whole frame, drawn, in which a finger drags a list: 10,000 entries against 50.

#include "engine/render/render_system.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "figure.h"
#include "support/ui_driver.h"

namespace Mirrorling {
namespace {

constexpr int kLongList = 10'000, kShortList = 50;
constexpr int kRounds = 21;
constexpr int kFramesPerSwipe = 15;
constexpr float kSwipeLength = 300;

// The cell is inactive because it serves only as the pattern that Numbers hands to TakeCell.
constexpr const char* kScene = R"(
object Root : Screen() {
    object List : Carousel() {}
    object Cell : RoundCell() {
        active: false
        ScrollCell {}
        object Number : Heading() {}
    }
})";

// Feeds the list with numbered cells. The count is a plain field, so one source serves both
// lengths; a change needs a Reload after it.
class Numbers final : public Owner, public ScrollListSource {
public:
    explicit Numbers(const ScrollCell& cell) : _cell(cell) {}

    int GetNumberOfCells() override { return count; }
    float GetCellViewSize(int) override { return 66; }
    ScrollCell& GetCellView(ScrollList& list, int index) override {
        ScrollCell& cell = list.TakeCell(_cell, index);
        // The remainder gives both lists the same texts: entry 5,017 of the long one reads 17.
        // Otherwise longer numbers would add label work that has nothing to do with the list's
        // length.
        cell.GetObject().GetComponentInChildren<Label>()->SetText(std::to_string(index % kShortList));
        return cell;
    }

    int count = 0;

private:
    // Not owned. The pattern cell in the scene must outlive this source.
    const ScrollCell& _cell;
};

void Run() {
    TestApp app({.content = {{"list.scene", kScene}}});
    app.AddScene("list");
    UiDriver ui(app);
    Numbers numbers(*app.Component<ScrollCell>());
    ScrollList& list = *app.Component<ScrollList>();
    list.SetLookAhead(187, 187);
    list.SetSource(&numbers);
    list.onScrolled.Add(&list, &ScrollList::RefreshCells);
    AppState<RenderSystem>().SetDrawsUnseenFrames(true);

    // Drags 300 to the left and back in 15 frames each, then divides by those 30 frames. The
    // reload and the finger's touch and release stay outside the timed part, which is why
    // Bench::Compare, which times a whole call, isn't used.
    const auto millisecondsPerFrame = [&](int count) {
        numbers.count = count;
        list.Reload(0.5f);
        ui.FingerDown({340, 406});
        const double seconds = Bench::Seconds([&] {
            ui.FingerMove({-kSwipeLength, 0}, kFramesPerSwipe * TestApp::kFrameSeconds);
            ui.FingerMove({kSwipeLength, 0}, kFramesPerSwipe * TestApp::kFrameSeconds);
        });
        ui.FingerUp();
        return seconds * 1000 / (2 * kFramesPerSwipe);
    };
    std::vector<double> ours, reference;
    // The two lengths take turns, so a change in the machine's load meets both.
    for (int round = 0; round < kRounds; ++round) {
        ours.push_back(millisecondsPerFrame(kLongList));
        reference.push_back(millisecondsPerFrame(kShortList));
    }
    Bench::PrintFigure("list-scroll", Bench::Median(ours), Bench::Median(reference), "ms");
}

}  // namespace
}  // namespace Mirrorling

int main() {
    Mirrorling::Run();
}
