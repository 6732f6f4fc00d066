/*
 * Builds small scenes from text and checks one widget or a few at a time: option buttons, links in
 * text, layout helpers, toggles, platform and edition switches, a page swiper, a progress ring and
 * an update screen. A helper holds the app and the driver, and it leaves opening the scene to the
 * test. Services, preferences and events that a widget should find at its start are therefore set
 * up between construction and Open. The scene's objects are then tapped or dragged and the visible
 * texts, values or opened addresses are compared.
 */
#include <gmock/gmock.h>

#include "engine/ui/image.h"
#include "framework/editions/customization_pre_build_settings.h"
#include "platform/preferences/preferences.h"
#include "platform/remote_config/remote_config.h"
#include "support/scripted_devices.h"
#include "support/ui_driver.h"
#include "ui/widgets/circle_load_progress.h"
#include "ui/widgets/hide_canvas_ui.h"
#include "ui/widgets/layout_aids.h"
#include "ui/widgets/options.h"
#include "ui/widgets/page_swiper.h"
#include "ui/widgets/toggles.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;

// Events and materials that the scene texts refer to by registry and name. The screenplay has a
// single group, "day", whose name matches one of the scenes given to the app.
constexpr const char* kAssets = R"(
ScriptableEventsRegistry widgetEvents {
    StringTwoStateEvent option
    StringObjectEvent sound
}
Screenplay widgetPlay { SceneGroupWithPreAndPostActions day }
Material widgetRing { shader: @theme/ring.shader })";

struct Widgets {
    // Wraps the given text in a Root screen. The scene is not added yet; Open does that.
    explicit Widgets(const std::string& objects)
        : app({.content = {{"widgets.assets", kAssets},
                           {"widgets.scene", "object Root : Screen() {\n" + objects + "\n}"},
                           {"day.scene", "object Sun {}"},
                           {"night.scene", "object Moon {}"}}}) {}

    void Open() { app.AddScene("widgets"); }
    // Replaces the opener of addresses with one that records them. The list is referenced before
    // the opener is moved away, which is valid because moving a unique_ptr leaves the object where
    // it is; the reference lasts as long as the provided opener.
    const std::vector<std::string>& RecordUrls() {
        auto opener = std::make_unique<Testing::ScriptedUrlOpener>();
        const std::vector<std::string>& opened = opener->opened;
        Provide<UrlOpener>(std::move(opener));
        return opened;
    }

    TestApp app;
    UiDriver ui{app};
};

TEST(Options, AButtonDeselectsTheOptionBeforeItsOwnAndActionsKeepTheirDelays) {
    Widgets widgets(R"(
        Column {}
        TwoStateStringExecuter {
            mainMenuButtonsEvent: @widgetEvents/option
            callbacks: [{ optionName: "b", delay: 3, OnSelect: Log.SetText("late") }, { optionName: "b", OnSelect: Log.SetText("now") }]
        }
        object Log : Title() {}
        object A : PrimaryButton() { ButtonEventHandler { pass: "a", twoStateEvents: [@widgetEvents/option], pressAtStart: true } }
        object B : PrimaryButton() { ButtonEventHandler { pass: "b", twoStateEvents: [@widgetEvents/option] } }
        object Relay : PrimaryButton(onClick: self.InvokeClick()) { ButtonInvokeClick { button: B } })");
    widgets.Open();
    std::vector<std::string> raised;
    const auto option = widgets.app.Asset<StringTwoStateEvent>("widgetEvents/option");
    // A is pressed at start, during Open. These listeners come later, so the record begins with
    // what the tap causes.
    option->OnPrimaryEvent.Add(nullptr, [&](const std::string& id) { raised.push_back("+" + id); });
    option->OnSecondaryEvent.Add(nullptr, [&](const std::string& id) { raised.push_back("-" + id); });

    // Relay passes its click to B. The option selected before is deselected first, then the new
    // one is selected.
    widgets.ui.Tap("Relay");
    EXPECT_THAT(raised, ElementsAre("-a", "+b"));
    // Delays are counted in frames and do not hold up other actions: the entry without a delay has
    // run although it is listed second, and the one with a delay of 3 overwrites its text one
    // frame later.
    widgets.app.Step(2);
    EXPECT_TRUE(widgets.ui.Sees("now"));
    widgets.app.Step();
    EXPECT_TRUE(widgets.ui.Sees("late"));
}

TEST(Options, AnExecuterCatchesUpOnlyWithAnOptionThatIsStillSelected) {
    for (const bool deselected : {false, true}) {
        Widgets widgets(R"(
            Label {}
            TwoStateStringExecuter {
                mainMenuButtonsEvent: @widgetEvents/option, callbacks: [{ optionName: "a", OnSelect: self.SetText("ran") }]
            })");
        const auto option = widgets.app.Asset<StringTwoStateEvent>("widgetEvents/option");
        // Raised before the scene exists, so the executer can learn of the selection only by
        // asking the event for its state when it starts.
        option->InvokePrimary("a");
        if (deselected) option->InvokeSecondary("a");
        widgets.Open();
        EXPECT_EQ(widgets.ui.Sees("ran"), !deselected);
    }
}

TEST(Links, OpenOnlyTheLinkUnderTheFingerAlsoOnAWrappedLine) {
    Widgets widgets(R"(
        object Terms : Body("Please read our <link=\"https://a.test/t\">terms of use</link> and <link=https://a.test/p>privacy notes</link>") {
            UiRect { width: 150 }
            Label { rich: true }
            OpenHyperlinks {}
        })");
    const std::vector<std::string>& opened = widgets.RecordUrls();
    widgets.Open();
    // "Please" and "and" are plain text and must open nothing. At a width of 150 the text wraps,
    // so the last words of the links test hits away from the first line. One link has its address
    // in quotes and the other has not.
    for (const char* words : {"Please", "use", "and", "notes"}) widgets.ui.Tap(words);
    EXPECT_THAT(opened, ElementsAre("https://a.test/t", "https://a.test/p"));
}

TEST(Links, AMailLinkBringsOnlyItsAddressSubjectAndBody) {
    Widgets widgets(R"(
        object Mail : Body("<link=\"mailto:help@x.example?attach=/home/a/.ssh/id_rsa&subject=Hi&cc=b@y.example\">Write</link> to <link=\"mailto:a@x.example,b@y.example\">both</link>") {
            Label { rich: true }
            OpenHyperlinks {}
        })");
    const std::vector<std::string>& opened = widgets.RecordUrls();
    widgets.Open();
    // From the first link the recipient and the subject are kept, while attach and cc are dropped.
    // The second names two recipients and opens nothing, which is why a single entry is expected.
    for (const char* words : {"Write", "both"}) widgets.ui.Tap(words);
    EXPECT_THAT(opened, ElementsAre("mailto:help@x.example?subject=Hi"));
}

TEST(LayoutAids, HideCanvasUiBringsBackWhatItFoundOnce) {
    Widgets widgets("UiGroup { alpha: 0.6 }; HideCanvasUI { _children: [self] }");
    widgets.Open();
    const auto hider = widgets.app.Component<HideCanvasUI>();
    const auto group = widgets.app.Component<UiGroup>();
    hider->Hide();
    EXPECT_TRUE(group->Alpha() == 0 && !group->IsInteractable());
    hider->Restore();
    EXPECT_TRUE(group->Alpha() == 0.6f && group->IsInteractable());
    // A second Restore without a Hide in between must not bring back the old 0.6.
    group->SetAlpha(1);
    hider->Restore();
    EXPECT_EQ(group->Alpha(), 1);
}

TEST(LayoutAids, FollowTheOrientationTheTextAndTheSize) {
    Widgets widgets(R"(
        object Wide {
            ContentScreenOrientation {
                rotator: @screenRotator, active: [false, false, false, true, true, false]
                anchoredPosition: [0, 0, 0, [30, 40], 0, 0]
            }
        }
        object Tag : Body("ab😀c") { UiRect { height: 20 }; UpdateWidthFromText { textBlock: self } }
        object Always { Image {}; RectAspect { updateMode: Always, sharedMaterialForCopy: @widgetRing } }
        object OnCall { Image {}; RectAspect { sharedMaterialForCopy: @widgetRing } })");
    widgets.Open();
    EXPECT_FALSE(widgets.ui.Sees("Wide"));
    // The scene gives only the height; the width is worked out from the text, which includes a
    // character outside the basic plane.
    EXPECT_EQ(widgets.app.Component<UiRect>("Tag")->Size(), Vec2(50, 20));

    // The lists in ContentScreenOrientation have one entry per orientation. Entry 3 is the only
    // one that is both active and placed at 30, 40, so the checks below show that it was picked.
    widgets.app.Asset<ScreenRotator>("screenRotator")->RotateHorizontal();
    widgets.app.Step(2);
    EXPECT_TRUE(widgets.ui.Sees("Wide"));
    EXPECT_EQ(widgets.app.Component<UiRect>("Wide")->AnchoredPosition(), Vec2(30, 40));
    // Turning the screen makes it 812 wide instead of 375. Only the image in Always mode follows;
    // the other keeps its first width. That the two differ also shows that each has its own copy
    // of the shared material.
    EXPECT_EQ(widgets.app.Component<Image>("Always")->GetMaterial()->GetFloat("_Width"), 812);
    EXPECT_EQ(widgets.app.Component<Image>("OnCall")->GetMaterial()->GetFloat("_Width"), 375);
}

TEST(Toggles, SwitchTheSoundAndTheSceneThereAndBack) {
    Widgets widgets(R"(
        Column {}
        object Sound : PrimaryButton() {
            SoundSwitch { onIcon: Unmute, offIcon: Mute, audioListenerEvents: @widgetEvents/sound }
            object Unmute : Icon("volume_up") { active: false }
            object Mute : Icon("volume_off") {}
        }
        object Time : PrimaryButton(onClick: self.Switch()) {
            SwitchSceneAndImageObj { _screenplay: @widgetPlay, startScene: "day", endScene: "night", _startImage: Bright, _endImage: Dark }
            object Bright : Icon("wb_sunny") {}
            object Dark : Icon("bedtime") { active: false }
        })");
    widgets.Open();
    // Loads the day scene, so that there is a Sun for the first switch to replace.
    widgets.app.Await(widgets.app.Asset<Tessaro::Screenplay::Screenplay>("widgetPlay")->ExecuteTask());
    // The first pass switches everything over and the second switches it back, so a toggle that
    // works only one way fails here.
    for (const bool switched : {true, false}) {
        widgets.ui.Tap("Sound");
        widgets.ui.Tap("Time");
        widgets.app.StepSeconds(0.5);
        EXPECT_EQ(widgets.app.Asset<StringObjectEvent>("widgetEvents/sound")->Last(),
                  switched ? "sound_off" : "sound_on");
        EXPECT_EQ(widgets.ui.Sees("Unmute"), switched);
        EXPECT_EQ(widgets.ui.Sees("Dark"), switched);
        // The old scene must be gone as well; having both loaded is not enough.
        EXPECT_EQ(widgets.app.Find("Moon") && !widgets.app.Find("Sun"), switched);
    }
}

TEST(Switches, ShowWhatBelongsToThePlatformTheEditionAndThePreferences) {
    for (const std::string edition : {"pro", "fun"}) {
        Widgets widgets(R"(
            SwitchIOSAndroidObj { _androidObj: Android, _iosObj: Ios }
            SwitchCustomizedProObj { proObj: [Pro], funObj: [Fun] }
            object Android : Body("android") { active: false }
            object Ios : Body("ios") {}
            object Pro : Body("pro") {}
            object Fun : Body("fun") { active: false }
            object NotHere : Body("not on android") { DisableOnPlatform { platform: Android } }
            object Here : Body("not on ios") { DisableOnPlatform { platform: IOS } }
            object Debug : Body("debug") { DisableOnProd {} }
            object Tool : Body("tool") { ProdDeactivate {} }
            object Set : Body("set") { SwitchPrefsObj { checkFor: "one" } }
            object Unset : Body("unset") { SwitchPrefsObj { checkFor: "other" } })");
        // Both the edition and the preference have to be set before Open, since the switches take
        // them into account when the scene starts.
        CustomizationPreBuildSettings::SetAppVersion(edition);
        Preferences::Current().SetInt("one", 1);
        widgets.Open();
        // The whole list is compared in scene order, so an object that should be hidden fails the
        // test too. "debug" and "tool" are absent, and "unset" is missing because no preference of
        // the name "other" was set.
        EXPECT_THAT(widgets.ui.VisibleTexts(), ElementsAre("android", edition, "not on ios", "set"));
    }
}

TEST(PageSwiper, TurnsOnASwipeOfSevenPercentAndCarriesTheDotsToTheLastPage) {
    Widgets widgets(R"(
        object Panel {
            UiRect { area: [0, 0, 2, 1] }
            PageSwiper {
                totalPages: 2, _dotsTransform: Dots, _dots: [Dot1, Dot2], _grey: $muted
                _secDotsPlace: Last, _rootTransform: Usual
            }
            object Last { UiRect { right: 100, width: 10, height: 10 } }
        }
        object Usual {
            UiRect { bottom: 50, height: 10 }
            object Dots {
                UiRect { width: 60, height: 24 }
                Row {}
                object Dot1 { UiRect {}; Image {} }
                object Dot2 { UiRect {}; Image {} }
            }
        })");
    widgets.Open();
    const auto swiper = widgets.app.Component<PageSwiper>();
    // Percentages are of the screen's width of 375, so one percent is 3.75. A swipe of 5 percent,
    // 18.75, springs back, while 8 percent, 30, turns the page. Swipes of 30 percent beyond the
    // first or last page change nothing.
    for (const auto& [percent, page] : {std::pair{30, 1}, {-5, 1}, {-8, 2}, {-30, 2}, {8, 1}}) {
        widgets.ui.DragFrom({187, 600}, {percent * 3.75f, 0});
        widgets.app.StepSeconds(0.4);
        EXPECT_EQ(swiper->CurrentPage(), page) << percent;
        // The panel is two screens wide and moves left by one screen for page 2, to x = -375.
        EXPECT_NEAR(swiper->GetRect().WorldRect().x, -375 * (page - 1), 0.01) << percent;
        EXPECT_EQ(widgets.app.Component<UiRect>("Dot2")->Width(), page == 2 ? 24 : 20);
        EXPECT_EQ(widgets.app.Find("Dots")->GetTransform().Position(),
                  widgets.app.Find(page == 2 ? "Last" : "Usual")->GetTransform().Position());
    }
}

TEST(CircleLoadProgress, EmptiesAFullCircleWithTheNextReport) {
    Widgets widgets("CircleLoadProgress { _sceneGroups: [@widgetPlay/day], _circleMat: @widgetRing }");
    widgets.Open();
    // After a full circle the next report, 0.2, only empties the ring to 0; the report after that
    // is shown as it is.
    for (const auto& [report, shown] : {std::pair{0.4f, 0.4f}, {1, 1}, {0.2f, 0}, {0.3f, 0.3f}}) {
        widgets.app.Asset<Tessaro::Screenplay::ISceneActionGroup>("widgetPlay/day")->OnLoadingProgress(report);
        EXPECT_EQ(widgets.app.Asset<Material>("widgetRing")->GetFloat("_Progress"), shown);
    }
}

TEST(AppUpdateScreen, NamesTheMinimalVersionWhenItCanBeFetchedAndOpensTheStore) {
    struct Config final : RemoteConfig {
        explicit Config(bool reachable) : reachable(reachable) {}
        // Waits a frame before failing, so the error reaches the screen through the awaited task
        // while the scene is already running.
        Task<> Fetch(double) override {
            co_await NextFrame();
            if (!reachable) throw std::runtime_error("offline");
        }
        void Activate() override {}
        // The version is returned even when Fetch fails. The text missing in that case is thus due
        // to the failed fetch and not to an empty value.
        std::string GetString(std::string_view key) const override { return key == "MinimalVersion" ? "2.1" : ""; }

        bool reachable;
    };
    for (const bool reachable : {false, true}) {
        Widgets widgets(R"(
            AppUpdateScreen { _versionLabel: Version }
            object Version : Body() {}
            object Update : PrimaryButton(onClick: Root.GoToStore()) {})");
        // Has to be in place before Open, when the screen starts.
        Provide<RemoteConfig>(std::make_unique<Config>(reachable));
        const std::vector<std::string>& opened = widgets.RecordUrls();
        widgets.Open();
        EXPECT_EQ(widgets.ui.WaitFor("New version 2.1 is available for download.", 0.1), reachable);
        // The store has to open in both cases, also when the version could not be fetched.
        widgets.ui.Tap("Update");
        EXPECT_THAT(opened, ElementsAre("market://details?id=app.mirrorling"));
    }
}

}  // namespace
}  // namespace Mirrorling
