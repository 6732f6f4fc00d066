/*
 * Plays the app's shell as a user would: a first start, a start with an outdated version, and back
 * navigation over whatever lies on top of the main screen. The first two tests make their own
 * Sandbox, point a TestApp at its settings file and drive the screen through a UiDriver, while the
 * third takes all this from its fixture. An ASSERT guards the waits whose failure would leave the
 * later steps without meaning.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "support/journey.h"

namespace Mirrorling {
namespace {

TEST(OnboardingJourney, RunsMutedAtTheFirstStartOnly) {
    Sandbox sandbox;
    TestApp app({.settingsFile = sandbox.SettingsFile()});
    UiDriver ui(app);
    app.Open();
    ASSERT_TRUE(ui.WaitFor("Meet your Mirrorling"));
    ui.Screenshot("onboarding");
    EXPECT_EQ(AudioListener::Volume(), 0);

    // A title must be absent before its swipe and present after it, so a swipe that does nothing,
    // or one that shows the next title too early, fails.
    for (const char* title : {"Make it move", "Try things on", "Take it anywhere"}) {
        EXPECT_FALSE(ui.Sees(title));
        ui.DragFrom({300, 400}, {-150, 0});
        app.StepSeconds(0.5);
        EXPECT_TRUE(ui.Sees(title));
    }
    ui.Screenshot("onboarding-last");
    ui.Tap("Get started");
    EXPECT_TRUE(ui.WaitUntilGone("OnboardingScreen"));
    EXPECT_FALSE(ui.Sees("Skip"));
    EXPECT_EQ(AudioListener::Volume(), 1);

    // The settings outlive the restart, and the onboarding must not come back. The wait is
    // expected to run out, so it is given a short limit of 1.
    app.Restart();
    app.Open();
    EXPECT_FALSE(ui.WaitFor("OnboardingScreen", 1));
}

TEST(UpdateJourney, AnOldVersionIsSentToTheStore) {
    Sandbox sandbox;
    sandbox.SetRemoteConfig("MinimalVersion", "1.5");
    TestApp app({.settingsFile = sandbox.SettingsFile()});
    UiDriver ui(app);
    app.Open();
    ASSERT_TRUE(ui.WaitFor("New version 1.5 is available for download."));
    EXPECT_TRUE(ui.Sees("Get the new one from Google Play."));
    EXPECT_FALSE(ui.Sees("App Store"));
    ui.Screenshot("update");
    EXPECT_FALSE(ui.CanTap("Skip"));
    // The configured 1.5 has only two parts, and is logged with a third one filled in as v1.5.0.
    EXPECT_TRUE(app.Logged("App version: v1.0.0. Server version v1.5.0"));
}

class Navigating : public Journey {};

TEST_F(Navigating, BackClosesOnlyWhatIsOnTopAndATapOutsideClosesTheShareChoices) {
    OpenMainScreen();
    ui.Tap("Account");
    ui.Tap("Rate Mirrorling");
    ui.Locate("OK");
    ui.Back();
    EXPECT_TRUE(ui.WaitUntilGone("This device has no app store"));
    ui.Locate("Rate Mirrorling");
    ui.Back();

    ui.Tap("Share");
    ASSERT_TRUE(ui.WaitFor("Photo"));
    ui.TapAt({60, 300});
    EXPECT_FALSE(ui.Sees("Photo"));
    ui.Tap("Share");
    ui.Back();
    EXPECT_FALSE(ui.Sees("Photo"));

    ui.Tap("Share");
    ui.Tap("Photo");
    ASSERT_TRUE(ui.WaitFor("PhotoPreview"));
    for (int press = 0; press < 2; ++press) {  // the share sheet, if it has opened, and the preview
        app.StepSeconds(1);
        ui.Back();
    }
    ui.Locate("AvatarsTab");
}

}  // namespace
}  // namespace Mirrorling
