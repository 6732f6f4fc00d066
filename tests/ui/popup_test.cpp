/*
 * Drives a bottom sheet through a simulated app: the sheet's settings come from an asset text, the
 * page behind it from a scene text, and the tests tap, drag and step frames. The fixture requests
 * a settings asset by name and attaches a listener that stores answers as request name plus button
 * id, so a test can tell which request was answered. Checks made between an action and the next
 * step look at the sheet before it has settled.
 */
#include <gmock/gmock.h>

#include "engine/ui/image.h"
#include "support/ui_driver.h"
#include "ui/popups/bottom_popup_controller.h"
#include "ui/popups/popup_openers.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kAssets = R"(
BottomPopupSettingsRegistry testPopups {
    BottomPopupSettings formats {
        title: "Export model", body: "Choose a file format", buttonsLayout: Vertical
        buttons: [{ id: "fbx", text: "FBX" }, { id: "glb", text: "GLB" }, { id: "usdz", text: "USDZ" }]
    }
    BottomPopupSettings confirm {
        title: "Delete this avatar?"
        buttons: [
            { id: "no", text: "Keep", corner: $accent },
            { id: "yes", text: "Delete", fill: $error, textColor: $surface, icon: "delete", iconColor: $surface }
        ]
    }
    BottomPopupSettings note { body: "Nothing to press" }
})";

// The two lookups are crossed: "lost" has an entry in popEvents but no settings in testPopups,
// while "note" has settings but no entry. Link numbers index _popupSettings, which holds one
// element, so link 0 has a sheet and link 7 has none.
constexpr const char* kScene = R"(
object Behind : Page($orderScreen) {
    ButtonEventsForBottomPopUp {
        popup: Popup/Sheet, registry: @testPopups
        popEvents: [{ id: "formats", popEvents: Answer.SetText }, { id: "lost" }]
    }
    ShowPopup { _bottomPopup: Popup/Sheet, popupSettings: @testPopups/confirm, _onPopupButtonClick: Answer.SetText("any") }
    Column { padding: 16 }
    object Answer : Title() {}
    object Links : Body("See <link=0>the note</link>, <link=7>nowhere</link>") {
        Label { rich: true }
        RichTextPopupLink { _popup: Popup/Sheet, _popupSettings: [@testPopups/note] }
    }
}
object Popup : BottomSheet() {})";

class BottomSheet : public testing::Test {
protected:
    BottomSheet() {
        app.AddScene("popups");
        popup = app.Component<BottomPopup>();
    }

    void Request(const std::string& name) {
        popup->CreatePopup(app.Asset<BottomPopupSettings>("testPopups/" + name));
        // Listeners belong to one request: a later request takes the place of the earlier ones, so
        // this is added after CreatePopup.
        popup->OnButtonClick.Add(nullptr, [this, name](const std::string& id) { answers.push_back(name + ":" + id); });
    }
    void Open(const std::string& name) {
        Request(name);
        app.StepSeconds(1);
    }
    Rect Sheet() { return app.Component<UiRect>("Sheet")->WorldRect(); }

    TestApp app{{.content = {{"popups.assets", kAssets}, {"popups.scene", kScene}}}};
    UiDriver ui{app};
    Ref<BottomPopup> popup;
    std::vector<std::string> answers;
};

TEST_F(BottomSheet, RisesFromTheEdgeAndAnswersOnceAfterClosing) {
    Request("formats");
    ASSERT_TRUE(ui.WaitFor("Panel"));
    EXPECT_LT(Sheet().Max().y, 100);
    const Vec2 button = ui.Locate("GLB");
    app.StepSeconds(0.2);
    EXPECT_NEAR(Sheet().y, 0, 0.01);
    ui.Screenshot("bottom-sheet");

    popup->OnClose.Add(nullptr, [&] { answers.push_back(popup->IsVisible() ? "visible" : "closed"); });
    // The second tap must not add a second answer. Nothing is reported until the sheet has closed:
    // OnClose runs first, with IsVisible already false, and the button's id follows.
    ui.TapAt(button);
    ui.TapAt(button);
    EXPECT_THAT(answers, IsEmpty());
    app.StepSeconds(1);
    EXPECT_THAT(answers, ElementsAre("closed", "formats:glb"));
    EXPECT_TRUE(ui.CanTap("the note"));
}

TEST_F(BottomSheet, KeepsTheTemplatesColoursWhereTheSettingsGiveNone) {
    Open("confirm");
    ui.Screenshot("bottom-sheet-row");
    const Transform& row = app.Find("Line")->GetTransform();
    ASSERT_EQ(row.Children().size(), 2u);
    // The first button sets only a corner colour, so its image keeps the template's own; the
    // second is filled with $error, which is low in blue.
    EXPECT_GT(row.Child(0).GetComponent<Image>()->GetColor().b, 0.9f);
    EXPECT_LT(row.Child(1).GetComponent<Image>()->GetColor().b, 0.5f);
    EXPECT_FALSE(row.Child(0).Find("Icon")->GetObject().IsActiveSelf());
    EXPECT_TRUE(row.Child(1).Find("Icon")->GetObject().IsActiveSelf());
    EXPECT_FALSE(ui.Sees("Container/Body"));
}

TEST_F(BottomSheet, TheLatestRequestWinsWheneverItComes) {
    // The gap between the two requests grows from 0 to 44 frames, so the second meets the first at
    // different stages of its opening. From the second pass on, "formats" in turn replaces an open
    // "confirm".
    for (int frames = 0; frames < 45; frames += 2) {
        Request("formats");
        app.Step(frames);
        Open("confirm");
        EXPECT_FALSE(ui.Sees("GLB")) << frames;
        EXPECT_NEAR(Sheet().y, 0, 0.01) << frames;
        EXPECT_EQ(app.Component<UiRect>("Sheet")->Pivot().y, 0) << frames;
    }

    // The next request comes right after this tap, so "confirm:no" is never delivered.
    ui.Tap("Keep");
    Open("formats");
    ui.Tap("FBX");
    app.StepSeconds(1);
    EXPECT_THAT(answers, ElementsAre("formats:fbx"));
}

TEST_F(BottomSheet, ClosesOnAFlickALongDragOrATapOutsideWithoutAnswering) {
    struct Case {
        float share;  // of the sheet's height, downwards
        double seconds;
        bool stays;
    };
    // Distance and speed both count: a slow drag over 0.45 of the height springs back and one over
    // 0.55 closes, while 0.15 is enough when done in 0.05 seconds. An upward flick never closes
    // the sheet or lifts it above its resting place.
    for (const Case& drag : {Case{0.45f, 1, true}, {0.55f, 1, false}, {0.15f, 0.05, false}, {-0.5f, 0.05, true}}) {
        Open("formats");
        ui.Drag("FBX", {0, -drag.share * Sheet().height}, drag.seconds);
        EXPECT_LE(Sheet().y, 0.01);
        app.StepSeconds(1);
        EXPECT_EQ(popup->IsVisible(), drag.stays) << drag.share;
        EXPECT_NEAR(Sheet().y, drag.stays ? 0 : -Sheet().height, 0.01);
    }
    // The last case left the sheet open, so this tap outside has something to close.
    ui.TapAt({180, 700});
    EXPECT_TRUE(ui.WaitUntilGone("FBX"));
    EXPECT_THAT(answers, IsEmpty());
}

TEST_F(BottomSheet, AHiddenSheetCanBeDraggedBack) {
    Open("formats");
    app.Component<BottomPopupController>()->SetHideOnSwipe(true);
    // With hide on swipe, the flick leaves the grip within reach and the request alive: the page
    // behind can be used, and after the drag back a button still answers.
    ui.Drag("Grip", {0, -100}, 0.1);
    app.StepSeconds(1);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_TRUE(ui.CanTap("the note"));

    ui.Drag("Grip", {0, 600}, 2);
    EXPECT_NEAR(Sheet().y, 0, 0.01);
    ui.Tap("USDZ");
    app.StepSeconds(1);
    EXPECT_THAT(answers, ElementsAre("formats:usdz"));
}

TEST_F(BottomSheet, ContentOpensSheetsByNameByButtonAndByLink) {
    const auto byName = app.Component<ButtonEventsForBottomPopUp>();
    byName->Subscribe("note");
    byName->Subscribe("lost");
    EXPECT_TRUE(app.Logged("Can't find events for popup note"));
    EXPECT_TRUE(app.Logged("Can't find popup settings lost"));
    byName->Subscribe("formats");
    ui.Tap("USDZ");
    EXPECT_TRUE(ui.WaitFor("usdz"));

    app.Component<ShowPopup>()->Show();
    ui.Tap("Keep");
    EXPECT_TRUE(ui.WaitFor("any"));

    // Plain text and a link number beyond the settings list must both open nothing.
    ui.Tap("See");
    ui.Tap("nowhere");
    EXPECT_FALSE(ui.WaitFor("Panel", 1));
    ui.Tap("the note");
    EXPECT_TRUE(ui.WaitFor("Nothing to press"));
}

}  // namespace
}  // namespace Mirrorling
