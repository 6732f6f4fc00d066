/*
 * Runs whole screens through layout, touch, controls and drawing. A Screen wraps a few objects in
 * a root, starts an app with them and offers a driver that taps, drags, types and takes pictures.
 * Layout tests compare world rectangles, with y pointing up from the bottom of a screen 375 wide
 * and 812 high. Touch tests read what a PointerProbe has heard, and drawing tests look at single
 * points of a screenshot. Changes made in code may need a step of the app before rectangles
 * follow.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_screen.h"
#include "platform/device/clipboard.h"
#include "platform/window/window.h"
#include "support/ui_driver.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;

/// Notes every pointer event that reaches its object.
class PointerProbe final : public SceneComponent, public PressHandler, public DragHandler, public HoverHandler {
public:
    void OnPointerEnter(const PointerEvent&) override { heard.push_back("enter"); }
    void OnPointerExit(const PointerEvent&) override { heard.push_back("exit"); }
    void OnPointerDown(const PointerEvent&) override { heard.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { heard.push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { heard.push_back("click"); }
    void OnBeginDrag(const PointerEvent&) override { heard.push_back("begin"); }
    void OnEndDrag(const PointerEvent&) override { heard.push_back("end"); }

    std::vector<std::string> heard;
};
MIRRORLING_REGISTER(PointerProbe);

// The app is declared before the driver because the driver is built from it.
struct Screen {
    explicit Screen(const std::string& objects)
        : app({.content = {{"ui.scene", "object Root : Screen() {\n" + objects + "\n}"}}}) {
        app.AddScene("ui");
    }

    Rect RectOf(std::string_view name) { return app.Component<UiRect>(name)->WorldRect(); }

    TestApp app;
    UiDriver ui{app};
};

// Treats the four numbers as one vector, so half a unit is the limit for all deviations together.
MATCHER_P4(IsRect, x, y, width, height, "") {
    *result_listener << arg.x << " " << arg.y << " " << arg.width << " " << arg.height;
    return glm::distance(Vec4(arg.x, arg.y, arg.width, arg.height), Vec4(x, y, width, height)) < 0.5f;
}

// Leaves alpha out, unlike a comparison of the full colour.
MATCHER_P3(IsColor, r, g, b, "") {
    *result_listener << arg.r << " " << arg.g << " " << arg.b;
    return glm::distance(Vec3(arg.ToVec4()), Vec3(r, g, b)) < 0.03f;
}

// Corner sits 10 from the right and 20 from the top: x = 375 - 10 - 40 = 325 and y = 812 - 20 - 30
// = 762. Bar spans 375 - 10 - 30 = 335, and its pivot has no effect on the edges. Half is centred
// in the right half of the screen at 281.25, so it begins at 271.25.
TEST(UiLayout, PlacesRectanglesByTheirEdgesAndFollowsATurnedScreen) {
    Screen screen(R"(
        object Corner { UiRect { right: 10, top: 20, width: 40, height: 30 } }
        object Bar { UiRect { left: 10, right: 30, bottom: 5, height: 50, pivot: [0, 1] } }
        object Half { UiRect { area: [0.5, 0, 1, 1], y: 10, width: 20, height: 20 } })");
    EXPECT_THAT(screen.RectOf("Corner"), IsRect(325, 762, 40, 30));
    EXPECT_THAT(screen.RectOf("Bar"), IsRect(10, 5, 335, 50));
    EXPECT_THAT(screen.RectOf("Half"), IsRect(271.25, 406, 20, 20));

    // The position is that of the pivot, in the middle of the rectangle, and is kept relative to
    // the top right corner: (300, 700) - (375, 812) = (-75, -112).
    screen.app.Find("Corner")->GetTransform().SetPosition({300, 700, 0});
    EXPECT_EQ(screen.app.Component<UiRect>("Corner")->AnchoredPosition(), Vec2(300, 700) - UiScreen::Size());
    Service<Window>().SetOrientation(ScreenOrientation::LandscapeLeft);
    screen.app.Step(2);
    // On the turned screen, 812 by 375, the middle moves to (737, 263). Taking off half the size,
    // 20 and 15, gives (717, 248).
    EXPECT_THAT(screen.RectOf("Corner"), IsRect(717, 248, 40, 30));
    EXPECT_THAT(screen.RectOf("Bar"), IsRect(10, 5, 772, 50));
}

// The panel's height is the sum of its parts: 10 + 20 for the text + 4 + 16 for the row + 10 = 60.
// Hidden is inactive and takes neither height nor spacing.
TEST(UiLayout, ColumnsFitWrappedTextAndRowsShareTheirRoom) {
    Screen screen(R"(
        object Panel {
            UiRect { left: 0, bottom: 0, width: 120 }
            Column { padding: 10, spacing: 4 }
            object Text { Label { text: "short", size: 10, lineHeight: 2 } }
            object Hidden { active: false; UiRect { height: 500 } }
            object Line {
                Row { spacing: 5 }
                object Fixed { UiRect { width: 30, height: 16 } }
                object One { UiRect { grow: 1 } }
                object Two { UiRect { grow: 2, width: 7 } }
            }
        })");
    EXPECT_THAT(screen.RectOf("Panel"), IsRect(0, 0, 120, 60));
    // The row has 100 to give. Without Fixed and two gaps of 5, 60 is left and shared 1 to 2, so
    // One gets 20 and Two gets 40. The width of 7 set on Two does not count, because it grows.
    EXPECT_THAT(screen.RectOf("One"), IsRect(45, 10, 20, 16));
    EXPECT_THAT(screen.RectOf("Two"), IsRect(70, 10, 40, 16));

    screen.app.Component<Label>()->SetText("a text that needs a second line");
    screen.app.Step();
    // The text now takes two lines of 20. It stands on the row and the spacing, at 10 + 16 + 4 =
    // 30.
    EXPECT_THAT(screen.RectOf("Text"), IsRect(10, 30, 100, 40));
}

// Cover lies on a canvas in front and fills the screen, so its image takes the touches until the
// group is made fully transparent.
TEST(UiTouch, ReachesOnlyWhatIsInFrontUncutAndUnlocked) {
    Screen screen(R"(
        object Cover { Canvas { sortOrder: 1 }; UiGroup {}; Image {} }
        object Window {
            UiRect { left: 0, bottom: 0, width: 100, height: 100 }
            Mask {}
            UiGroup {}
            object Wide { UiRect { left: 0, right: -100 }; PointerProbe {} }
        })");
    // Taps and then empties the record, so each call answers for its own point alone.
    const auto reaches = [&](Vec2 point) {
        screen.ui.TapAt(point);
        return !std::exchange(screen.app.Component<PointerProbe>()->heard, {}).empty();
    };
    EXPECT_FALSE(reaches({50, 50}));
    screen.app.Component<UiGroup>("Cover")->SetAlpha(0);
    EXPECT_TRUE(reaches({50, 50}));
    // Wide reaches to x = 200, but the mask ends at 100, and what is cut away must not be
    // touchable either.
    EXPECT_FALSE(reaches({150, 50}));
    screen.app.Component<UiGroup>("Window")->SetInteractable(false);
    EXPECT_FALSE(reaches({50, 50}));
}

// Zone is the parent of the button. The button keeps the press for itself, so Zone hears no down
// or up from a finger on it, but the drag passes on to Zone and cancels the click.
TEST(UiTouch, ADragTakesThePressFromAButtonAndASecondFingerKeepsTheHover) {
    Screen screen(R"(
        object Zone {
            PointerProbe {}
            object Go : PrimaryButton("Go", [Done.SetActive(true)]) {}
            object Done : Title("Done") { active: false }
        })");
    std::vector<std::string>& heard = screen.app.Component<PointerProbe>()->heard;
    screen.ui.Drag("Go", {40, 0});
    EXPECT_FALSE(screen.ui.Sees("Done"));
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("enter", "begin", "end", "exit"));

    // Finger 1 rests on Zone beside the button while another finger taps Go. Zone must hear one
    // enter and one exit in total, since it is never without a finger in between.
    screen.ui.FingerDown({20, 20}, 1);
    screen.ui.Tap("Go");
    EXPECT_TRUE(screen.ui.Sees("Done"));
    screen.ui.FingerUp(1);
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("enter", "down", "up", "click", "exit"));

    screen.ui.FingerDown({20, 20});
    // A cancelled touch still ends the press and the hover, but it must not count as a click.
    AppState<Input>().TouchCancel(0, {20, 20});
    screen.app.Step();
    EXPECT_THAT(heard, ElementsAre("enter", "down", "up", "exit"));
}

// The object goes away in the middle of a press and drag. The later move and release must notice
// that and not call the destroyed handler.
TEST(UiTouch, SurvivesTheLossOfWhatAFingerHolds) {
    Screen screen("object Zone { PointerProbe {} }");
    screen.ui.FingerDown({20, 20});
    screen.ui.FingerMove({50, 0}, 0.05);
    screen.app.Find("Zone")->DestroyNow();
    screen.ui.FingerMove({50, 0}, 0.05);
    screen.ui.FingerUp();
    EXPECT_THAT(screen.app.TakeErrors(), ElementsAre());
}

TEST(UiControls, TextFieldsEditPasteHidePasswordsAndPassTheFocus) {
    Screen screen(R"(
        Column {}
        object Name : TextInput("Your name") {}
        object Secret : TextInput("Password", password: true) {})");
    const Ref<TextField> name = screen.app.Component<TextField>("Name");
    std::string submitted;
    screen.app.Component<TextField>("Secret")->onSubmit.Add(nullptr,
                                                            [&](const std::string& text) { submitted = text; });

    // Backspace removes the x, and Left puts the caret between the two Cyrillic letters. Both keys
    // must count whole characters and not bytes, as each of these letters takes two bytes in
    // UTF-8.
    screen.ui.Fill("Your name", "Жаx");
    screen.ui.Press(Key::Backspace);
    screen.ui.Press(Key::Left);
    // A single-line field drops the line break, so just two letters go in at the caret.
    Service<Clipboard>().SetText("о\nр");
    screen.ui.Press(Key::Paste);
    EXPECT_EQ(name->Text(), "Жора");

    // Tab moves the focus to the password field, where the next keys arrive.
    screen.ui.Press(Key::Tab);
    screen.ui.Type("pw");
    screen.ui.Press(Key::SelectAll);
    // Copying from a password field must leave the clipboard as it was.
    screen.ui.Press(Key::Copy);
    screen.ui.Press(Key::Enter);
    // Enter submits the text and gives up the focus, so this typing reaches no field.
    screen.ui.Type("lost");
    EXPECT_EQ(submitted, "pw");
    EXPECT_NE(Service<Clipboard>().Text(), "pw");
    // The password shows one dot for each character.
    EXPECT_THAT(screen.ui.VisibleTexts(), ElementsAre("Жора", "••"));

    screen.ui.Fill("Name", std::string(80, 'm'));
    // The text is far wider than the field, so it has to scroll along to keep the caret inside the
    // right edge.
    EXPECT_LT(screen.app.Component<UiRect>("Caret")->WorldRect().Max().x, screen.RectOf("Name").Max().x);
}

// The slider lies inside the scroll view and both respond to drags. A sideways drag has to go to
// the slider and an upward one to the view.
TEST(UiControls, AScrollViewTakesVerticalDragsAndASliderItsOwn) {
    Screen screen(R"(
        object View : ScrollColumn() {
            object Content {
                object Level : SliderBar() {}
                object Gap { UiRect { height: 1000 } }
                object End : Title("The end") {}
            }
        })");
    // The bar is 343 wide. A quarter of that, starting from the middle, takes the value from 0.5
    // to 0.75.
    screen.ui.Drag("Level", {343 / 4.0f, 0});
    EXPECT_NEAR(screen.app.Component<Slider>()->GetValue(), 0.75f, 0.01f);

    EXPECT_FALSE(screen.ui.Sees("The end"));
    screen.ui.DragFrom({100, 100}, {0, 600});
    // The drag of 600 does not reach the end of more than 1000 units of content, so the view needs
    // this time to coast there and settle.
    screen.app.StepSeconds(1.5);
    EXPECT_NEAR(screen.RectOf("End").y, 16, 0.1f);
}

// A quarter of the pie is filled, the upper right one. Window shows green at half strength over
// black, and its mask cuts Wide off at x = 300.
TEST(UiDrawing, CutsCornersFillsMasksAndFades) {
    Screen screen(R"(
        Image { color: #000000 }
        object Pie {
            UiRect { left: 0, bottom: 0, width: 100, height: 100 }
            Image { color: #FF0000, radius: $round, fill: Radial, fillAmount: 0.25 }
        }
        object Window {
            UiRect { left: 200, bottom: 0, width: 100, height: 100 }
            Mask { radius: 30 }
            UiGroup { alpha: 0.5 }
            object Wide { UiRect { left: 0, right: -50 }; Image { color: #00FF00 } }
        }
        object Stop : Icon("stop", #0000FF, 100) {})");
    const Bitmap picture = screen.ui.Screenshot("ui-shapes");
    EXPECT_THAT(ColorAt(picture, {70, 70}), IsColor(1, 0, 0));
    EXPECT_THAT(ColorAt(picture, {250, 50}), IsColor(0, 0.5, 0));
    EXPECT_THAT(ColorAt(picture, {187, 406}), IsColor(0, 0, 1));
    // These points lie outside the circle, in two empty quarters of the pie, beyond the mask's
    // edge and in its rounded corner. The corner's arc is centred on (230, 70), and (203, 97) is
    // about 38 away from it, more than the radius of 30.
    for (const Vec2& cutAway : {Vec2(95, 95), Vec2(70, 30), Vec2(30, 70), Vec2(320, 50), Vec2(203, 97)}) {
        EXPECT_THAT(ColorAt(picture, cutAway), IsColor(0, 0, 0)) << cutAway.x << " " << cutAway.y;
    }
}

TEST(UiDrawing, FitsPicturesUprightIntoRectanglesOfAnotherShape) {
    Screen screen(R"(
        Image { color: #000000 }
        object Whole { UiRect { left: 0, bottom: 0, width: 200, height: 200 }; Image { fit: Contain } }
        object Part {
            UiRect { left: 0, bottom: 300, width: 200, height: 200 }
            Image { fit: Cover, mirrored: true, radius: 8 }
        })");
    Bitmap wide(80, 40, Color::White());
    // Marks the lower left part of the picture, so that a flip or a mirrored image shows up as a
    // colour in the wrong place.
    for (int x = 0; x < 30; ++x) {
        for (int y = 0; y < 20; ++y) wide.SetPixel(x, y, {1, 0, 0, 1});
    }
    const Ref<Texture> texture = Create<Texture>(wide);
    for (const char* name : {"Whole", "Part"}) screen.app.Component<Image>(name)->SetTexture(texture);

    const Bitmap picture = screen.ui.Screenshot("ui-pictures");
    // Contain scales 80 by 40 up by 2.5 to 200 by 100, which leaves black bars 50 high above and
    // below. The point (30, 60) falls on texel (12, 4), inside the red part, and (30, 140) on row
    // 36, above it.
    EXPECT_THAT(ColorAt(picture, {30, 40}), IsColor(0, 0, 0));
    EXPECT_THAT(ColorAt(picture, {30, 60}), IsColor(1, 0, 0));
    EXPECT_THAT(ColorAt(picture, {30, 140}), IsColor(1, 1, 1));
    // Cover scales by 5 and keeps texels 20 to 60 across. Mirrored, x = 160 reads 60 - 160 / 5 =
    // 28, still red, while x = 140 reads 32, which is white.
    EXPECT_THAT(ColorAt(picture, {160, 320}), IsColor(1, 0, 0));
    EXPECT_THAT(ColorAt(picture, {140, 320}), IsColor(1, 1, 1));
}

// Puts the theme's templates on one screen with mixed scripts, style tags and custom materials.
// Just two colours are checked; for the rest, the test shows that they load and draw together.
TEST(UiDrawing, DrawsEveryTemplateOfTheTheme) {
    Screen screen(R"(
        Image { color: $stageTop, gradient: $stageBottom }
        object Header : ScreenHeader("Theme") { object Scan : PillButton("photo_camera", "Scan") { UiRect { right: 0 } } }
        object List : ScrollColumn() {
            UiRect { top: 66 }
            object Content {
                object Card : Card() {
                    object Title : Title("Export model") {}
                    object Body : Body("Text is <b>shaped</b>, <i>wrapped</i> and <u><color=#6C4CF1>linked</color></u>. Привет, שלום עולם, مرحبا") {
                        Label { rich: true }
                    }
                    object Mail : TextInput("E-mail") {}
                    object Primary : PrimaryButton("Sign in") {}
                    object Pair {
                        Row { spacing: 10 }
                        object Keep : SecondaryButton("Keep") { UiRect { grow: 1 } }
                        object Delete : DangerButton("Delete") { UiRect { grow: 1 } }
                    }
                    object Rule : Divider() {}
                    object Menu : MenuRow("checkroom", "Try on") {}
                    object Level : SliderBar() { Slider { value: 0.4 } }
                }
                object Small {
                    Row { spacing: 12 }
                    object Badge : IconBadge("view_in_ar") {}
                    object Dark : DarkIconButton("close") {}
                    object Spinner : Spinner() {}
                    object Ring : ProgressRing() { Image { material: Material { shader: @theme/ring.shader, properties: { _Progress: 0.3 } } } }
                    object Switch : Switch() { Toggle { isOn: true } }
                }
                object Cells {
                    Row {}
                    object Far : RoundCell() {}
                    object Near : RoundCell() {
                        Image {
                            material: Material {
                                shader: @theme/round_cell.shader
                                properties: { _PreviewScale: 0.7, _PictureSize: 0.6, _Preview: IconTexture { icon: "checkroom", color: $error } }
                            }
                        }
                    }
                    object Tab : TitleCell() { UiRect { width: 80 }; object Title { Label { text: "Tops" } } }
                    object Skip : TextButton("Skip") {}
                }
                object Banner : Banner("Move your head left and right") {}
            }
        })");
    screen.ui.Fill("E-mail", "ada@example.com");
    const Bitmap picture = screen.ui.Screenshot("ui-theme");
    // The expected colour is #6C4CF1: 108, 76 and 241 divided by 255.
    EXPECT_THAT(ColorAt(picture, screen.RectOf("Primary").Min() + 20.0f), IsColor(0.424, 0.298, 0.945));
    EXPECT_THAT(ColorAt(picture, screen.RectOf("Far").Center()), IsColor(1, 1, 1));
}

}  // namespace
}  // namespace Mirrorling
