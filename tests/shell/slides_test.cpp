/*
 * Builds a slide show from assets and a scene written as text, then swipes, jumps and taps through
 * it. The registry's slides fill the recycled cells of a scroll list, a selected icon passes on
 * its clip or garment through event assets, and the slide's camera position decides which of two
 * timeline directors runs. Tests read the outcome from icon widths, the last event and the clip in
 * the shared timeline. The last two tests leave the list aside and drive the moving object
 * directly.
 */
#include <gtest/gtest.h>

#include "shell/editions/lerp_transform_local.h"
#include "shell/editions/ostrel_controller.h"
#include "support/ui_driver.h"

namespace Vorn::ostrel {
namespace {

using Names = std::vector<std::string>;

// Tests address slides by their place here: 0 bare, 1 moves, 2 looks, 3 single, 4 pictures. Only 1
// and 2 are `Far`. In `TestClips` the middle clip is the odd one out, so finding it in the
// timeline proves that the second icon was chosen.
constexpr const char* kAssets = R"(
    OSTRELEvents testClips
    StringObjectEvent testGarment
    let TestClips = { animClips: [@moves/idle.clip, @face/blink.clip, @moves/idle.clip], icons: [home, star, face] }
    SlideSettingsRegistry testSlides {
        SlideSettings bare {}
        SlideSettings moves { $TestClips; title: "Moves", clothIds: ["unseen"], cameraPos: Far }
        SlideSettings looks { body: "Looks", clothIds: ["suit", "dress"], cameraPos: Far, needButton: true }
        SlideSettings single { title: "Go!", isRightToLeft: true, clothIds: ["hat"] }
        SlideSettings pictures { icons: [home, star] }
    }
    template TestCell : SlideCell {
        object IconTemplate { SlideIcon { _events: @testClips, _garmentAllSelect: @testGarment } }
    }
    Timeline testTimeline {
        AnimationTrack Other { cues: [{ clip: @moves/idle.clip }] }
        AnimationTrack Avatar { cues: [{ clip: @moves/idle.clip }] }
    }
)";

// `Idle` runs at first and `Walk` waits disabled. `Near` lies at the origin and `Away` at x = 12
// with a lerp time of 1 s, so on an undisturbed way out x is twelve times the seconds passed.
constexpr const char* kScene = R"(
    object Idle { TimelineDirector { timeline: Timeline {} } }
    object Walk {
        TimelineDirector { timeline: @testTimeline, enabled: false }
        ChangeAnimInTimeline { trackName: Avatar, _director: self, _events: @testClips }
    }
    object Near {}
    object Away { position: [12, 0, 0], rotation: [0, 90, 0], scale: 2 }
    object Mover { LerpTransformLocal { obj: self, points: [Near, Away], lerpTime: 1 } }
    object Show : Screen() {
        object Slides : Pager() {
            SlidesScrollerController {
                _data: @testSlides
                scroller: self
                cellViewTemplate: @TestCell
                onSelectSlide: self.StartDirectorOnChanged
                onSelectSlideCell: self.InvokeCellOnChanged
            }
            OstrelController {
                _directorExperience: Walk, _directorIdle: Idle, _slidesScroller: self, _changeAnim: Walk
            }
        }
    }
)";

class Slides : public testing::Test {
protected:
    Slides() {
        app.AddScene("test_slides");
        app.Step();
        list = app.Component<ScrollList>();
        mover = app.Component<LerpTransformLocal>();
    }

    // The jump has no tween, so the single frame after it is enough for the slide to be selected.
    // Tests count on that when this returns.
    void GoTo(int slide) {
        list->JumpAndSnap(slide, ScrollTween::Immediate, 0);
        app.Step();
    }
    Ref<SlideSettings> Slide(const std::string& name) { return app.Asset<SlideSettings>("testSlides/" + name); }
    // The slide must have a cell at the moment, as the result of `CellAt` is dereferenced. A cell
    // of another type throws `std::bad_cast`.
    SlideCellView& Cell(int slide) { return dynamic_cast<SlideCellView&>(*list->CellAt(slide)); }
    // The widths show the selection: the chosen icon is 80 wide and the others 60.
    std::vector<float> IconSizes(int slide) {
        std::vector<float> sizes;
        for (const auto& icon : Cell(slide).GetObject().GetComponentsInChildren<SlideIcon>()) {
            sizes.push_back(icon->GetRect().Width());
        }
        return sizes;
    }
    // Reads the shared asset rather than the director, so it sees clips that were exchanged in
    // place. The track must exist, as the result of the search isn't checked.
    std::string FirstClip(const std::string& track) {
        const auto& tracks = app.Asset<Timeline>("testTimeline")->Outputs();
        const auto named = [&](const auto& each) { return each->StreamName() == track; };
        return std::ranges::find_if(tracks, named)->As<AnimationTrack>()->Clip(0).address;
    }
    bool Plays(const std::string& director) { return app.Component<TimelineDirector>(director)->IsEnabled(); }
    float MoverX() const { return mover->GetTransform().LocalPosition().x; }

    TestApp app{{.content = {{"test_slides.assets", kAssets}, {"test_slides.scene", kScene}}}};
    UiDriver ui{app};
    Ref<ScrollList> list;
    Ref<LerpTransformLocal> mover;
};

TEST_F(Slides, AShortSwipeTurnsThePageEitherWayAndAnnouncesIt) {
    Names events;
    const auto controller = app.Component<SlidesScrollerController>();
    controller->onDeselectSlide.Add(nullptr, [&](Ref<SlideSettings> slide) { events.push_back("-" + slide->Name()); });
    controller->onSelectSlide.Add(nullptr, [&](Ref<SlideSettings> slide) { events.push_back("+" + slide->Name()); });
    controller->onSelectSlideCell.Add(nullptr, [&](Ref<ScrollCell> cell) { events.push_back(cell->Name()); });

    // Swiping left leads to the next slide and swiping right back again. Each turn must report the
    // slide that is left, then the new one, then its cell.
    for (float swipe : {-70.0f, 70.0f}) {
        ui.DragFrom({187, 500}, {swipe, 0});
        app.StepSeconds(0.5);
    }
    EXPECT_EQ(events, (Names{"-bare", "+moves", "Cell 1", "-moves", "+bare", "Cell 0"}));
}

TEST_F(Slides, TheSecondIconIsTappedOnTheFirstVisitOnly) {
    const auto garment = app.Asset<StringObjectEvent>("testGarment");
    // Slides 3 and 4 come first because neither may send a garment: one has a single icon, the
    // other pictures with nothing attached. The event must still be without a value.
    GoTo(3);
    EXPECT_EQ(garment->Last(), std::nullopt) << "a single icon";
    GoTo(4);
    EXPECT_EQ(IconSizes(4), (std::vector<float>{60, 60})) << "plain pictures";

    GoTo(2);
    // The first visit chooses icon 1 by itself, hence the second garment.
    EXPECT_EQ(garment->Last(), "dress");
    EXPECT_EQ(IconSizes(2), (std::vector<float>{60, 80}));
    // The user's own choice has to outlast a visit to another slide. Choosing icon 1 again on the
    // return would bring back "dress".
    ui.Tap("Cell 2/Text/Icons/Icon 0");
    GoTo(0);
    GoTo(2);
    EXPECT_EQ(garment->Last(), "suit");
    EXPECT_EQ(IconSizes(2), (std::vector<float>{80, 60}));
}

TEST_F(Slides, AnIconsClipLastsWhileTheSlidesStayFar) {
    GoTo(1);
    EXPECT_EQ(IconSizes(1), (std::vector<float>{60, 80, 60}));
    // This slide is `Far` too, so `Walk` keeps running with the clip chosen on the slide before.
    // `Other` shows that only the named track is changed.
    GoTo(2);
    EXPECT_TRUE(Plays("Walk") && !Plays("Idle"));
    EXPECT_EQ(FirstClip("Avatar"), "face/blink.clip");
    EXPECT_EQ(FirstClip("Other"), "moves/idle.clip");

    // This slide isn't `Far`, so `Idle` takes over and the choice of icon is dropped. Back on
    // slide 1 the second icon isn't chosen again, and the track has its first clip.
    GoTo(3);
    EXPECT_TRUE(Plays("Idle") && !Plays("Walk"));
    EXPECT_EQ(IconSizes(1), (std::vector<float>{60, 60, 60}));
    GoTo(1);
    EXPECT_EQ(FirstClip("Avatar"), "moves/idle.clip");
}

TEST_F(Slides, TheSharedTimelineGetsItsClipBackWhenTheShowEnds) {
    GoTo(1);
    ASSERT_EQ(FirstClip("Avatar"), "face/blink.clip");
    // The timeline is an asset that outlives the object, so a clip left in it would still be there
    // for the next one to play it.
    Destroy(app.Find("Walk"));
    app.Step();
    EXPECT_EQ(FirstClip("Avatar"), "moves/idle.clip");
}

TEST_F(Slides, ARecycledCellKeepsNothingOfItsFormerSlide) {
    // Without look-ahead no spare cells are kept beside the visible one, so the same cells have to
    // serve slide after slide.
    list->SetLookAhead(0, 0);
    // Each cell goes from an empty slide to a full one, or from one kind of icons to another.
    for (int slide : {0, 1, 4, 0, 2}) GoTo(slide);
    EXPECT_EQ(ui.VisibleTexts(), (Names{"Looks", "Open the fitting room"}));
    EXPECT_EQ(IconSizes(2), (std::vector<float>{60, 80}));
    EXPECT_EQ(app.Asset<StringObjectEvent>("testGarment")->Last(), "dress");

    GoTo(0);
    EXPECT_EQ(ui.VisibleTexts(), Names{});
    EXPECT_TRUE(IconSizes(0).empty());
}

TEST_F(Slides, ARightToLeftSlideRunsFromTheRightEdge) {
    GoTo(3);
    const auto title = Cell(3).GetObject().GetComponentInChildren<Label>();
    // The text begins near the right edge, and the "!" of "Go!" stands to the left of the "G", as
    // it does at the end of a right-to-left line.
    EXPECT_GT(title->CharacterPosition(0)->x, 280);
    EXPECT_LT(title->CharacterPosition(2)->x, title->CharacterPosition(0)->x) << "the mark that ends the sentence";
}

TEST_F(Slides, AClipWithoutAPictureIsAnError) {
    // Leaves three clips with two icons. The reload must log one error and still show the two
    // icons that have a picture.
    Slide("moves")->icons.pop_back();
    list->Reload();
    EXPECT_EQ(app.TakeErrors().size(), 1u);
    EXPECT_EQ(IconSizes(1).size(), 2u);
}

TEST_F(Slides, AReturnCarriesOnTheClockOfTheMoveThatItCutsShort) {
    int departures = 0, returns = 0;
    mover->OnForwardLerp.Add(nullptr, [&] { ++departures; });
    mover->OnBackwardLerp.Add(nullptr, [&] { ++returns; });

    mover->CheckStatus(Slide("moves"));
    // This slide is `Far` as well, so the move under way isn't started anew and only one departure
    // is counted.
    mover->CheckStatus(Slide("looks"));
    app.StepSeconds(0.25);
    EXPECT_NEAR(MoverX(), 3, 0.25);

    // The return is given the 0.75 s that were left, and the 0.25 s already on the clock count
    // towards it. That is a third of the way from 3 to 0, so x is about 2 at once and 0.5 s
    // remain: still moving after 0.4 s, home after 0.55 s.
    mover->CheckStatus(Slide("bare"));
    EXPECT_NEAR(MoverX(), 2, 0.25);
    app.StepSeconds(0.4);
    EXPECT_EQ(returns, 0);
    app.StepSeconds(0.15);
    EXPECT_EQ(MoverX(), 0);
    EXPECT_EQ(departures, 1);
    EXPECT_EQ(returns, 1);
}

TEST_F(Slides, AMoveCutShortInItsLastFrameLetsTheNextEndAtOnce) {
    mover->LerpTo1();
    // Stops in the very frame that reaches the end, when the move has no time left to pass on.
    ASSERT_TRUE(app.StepUntil([&] { return MoverX() == 12; }));
    EXPECT_NEAR(mover->GetTransform().LocalEulerAngles().y, 90, 0.01);
    EXPECT_EQ(mover->GetTransform().LocalScale(), Vec3(2));

    bool arrived = false;
    // With no time left the return finishes inside the call, so the callback has run before any
    // further frame.
    mover->LerpTo0([&] { arrived = true; });
    EXPECT_TRUE(arrived);
    EXPECT_EQ(MoverX(), 0);

    mover->LerpTo1();
    app.StepSeconds(0.5);
    EXPECT_NEAR(MoverX(), 6, 0.25) << "the move after it has its whole time again";
}

}  // namespace
}  // namespace Vorn::ostrel
