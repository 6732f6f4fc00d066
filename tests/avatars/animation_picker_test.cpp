/*
 * Drives the move picker by taps and drags at screen positions and collects the names of the moves
 * that its selection channel announces. The menu channel decides whether the picker is shown, so
 * the fixture sets it to "animations" before a test adds the scene.
 */
#include <gmock/gmock.h>

#include "avatars/rig/animation_events.h"
#include "support/ui_driver.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;

class AnimationPicker : public testing::Test {
protected:
    AnimationPicker() {
        // This hears every event on the channel, including those a test raises itself.
        selection->OnEvent.Add(nullptr, [this](const Ref<AnimationSettings>& move) { picked.push_back(move->Name()); });
        menu->InvokePrimary("animations");
    }

    void Open() {
        app.AddScene("picker");
        app.StepSeconds(1);
    }
    /// The icon that many cells right of the centre.
    void TapIcon(float cells) {
        // Icons lie 66 apart around 187.5: two cells right is x = 319.5, one cell left is 121.5.
        ui.TapAt({187.5f + 66 * cells, 136});
        app.StepSeconds(0.5);
    }
    void TapType(std::string_view title) {
        ui.Tap(title);
        app.StepSeconds(0.6);
    }

    TestApp app{{.content = {{"test.assets", "StringTwoStateEvent testMenu {}"},
                             {"picker.scene", "object Picker : MovePicker(@testMenu) { Canvas {} }"}}}};
    UiDriver ui{app};
    Ref<StringTwoStateEvent> menu = app.Asset<StringTwoStateEvent>("testMenu");
    Ref<AnimationObjectEvent> selection = app.Asset<AnimationObjectEvent>("moveEvents/animationSelect");
    std::vector<std::string> picked;
};

TEST_F(AnimationPicker, OnlyTheShownRowPicksAndTheOthersGoBackToTheirFirstCell) {
    Open();
    TapIcon(2);
    TapType("Dance");
    EXPECT_NEAR(ui.Locate("Dance").x, 187.5f, 0.5f);
    TapIcon(0);
    EXPECT_THAT(picked, ElementsAre("2_Cheer")) << "the first cell of another type's row picks nothing";

    TapIcon(1);
    TapIcon(-1);
    TapType("Casual");
    TapIcon(1);
    // The last tap gives 1_Wave because the row went back to its start; from 2_Cheer, one cell
    // right would be a later move.
    EXPECT_THAT(picked, ElementsAre("2_Cheer", "5_Groove", "0_Idle", "1_Wave"));
}

TEST_F(AnimationPicker, OpensOnTheSelectedMoveAndFollowsTheMenuChannel) {
    selection->Invoke(app.Asset<AnimationSettings>("casualMoves/3_Stretch"));
    Open();
    TapIcon(0);
    // The first entry is the test's own Invoke, the second the tap on the centre icon.
    EXPECT_THAT(picked, ElementsAre("3_Stretch", "3_Stretch"));

    menu->InvokeSecondary("anything");
    menu->InvokePrimary("avatars");
    app.StepSeconds(0.5);
    EXPECT_FALSE(ui.Sees("Dance"));
    TapIcon(1);
    EXPECT_EQ(picked.size(), 2u);

    menu->InvokePrimary("animations");
    app.StepSeconds(0.5);
    // Dragging left by one cell's width brings the next icon to the centre, which picks it.
    ui.DragFrom({187, 136}, {-66, 0}, 1);
    app.StepSeconds(1);
    EXPECT_EQ(picked.back(), "4_Catwalk");
}

}  // namespace
}  // namespace Mirrorling
