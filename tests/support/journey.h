#pragma once

#include <gtest/gtest.h>

#include "support/sandbox.h"
#include "support/ui_driver.h"

namespace Mirrorling {

/// The whole app against a sandbox of its own. Prepare the sandbox, then call `OpenMainScreen` and drive `ui`.
/// Whatever waits throws when it waits in vain.
class WholeApp {
public:
    explicit WholeApp(TestApp::Options options = {});

    /// Starts the app as one who has seen the onboarding, without waiting for anything.
    void Launch();
    /// Launches, and waits until all avatars are listed and one of them stands on the screen.
    void OpenMainScreen();
    /// Ends the run and opens the main screen of a new one.
    void RestartToMainScreen(std::vector<std::string> links = {});

    /// Waits until the list is complete and the selected avatar stands on the screen.
    void WaitForAvatar();
    /// Scrolls the list of the Avatars tab to the avatar by tapping cells. Doesn't wait for its model.
    void TapAvatar(std::string_view avatarId);
    /// Taps it and waits until it is shown.
    void SelectAvatar(std::string_view avatarId);

    /// Empty while there is none.
    std::string SelectedAvatarId() const;
    /// The object of the selected avatar, when that is on the screen.
    Ref<SceneObject> ShownAvatar() const;
    /// The ids of the list's avatars, from left to right.
    std::vector<std::string> ListedAvatars() const;
    /// Moves the sandbox's clock and the app's on together, as if the app had been left open that long: past 30 days
    /// the backend's access tokens have expired.
    void MoveClocksOn(double seconds);

    /// The signed-in account as the sandbox knows it.
    Sandbox::Account Account() const;

    Sandbox sandbox;
    TestApp app;
    UiDriver ui{app};
};

/// `class Exporting : public Journey {};`, then `TEST_F(Exporting, ...) { OpenMainScreen(); ui.Tap("Export"); }`.
class Journey : public testing::Test, public WholeApp {
public:
    explicit Journey(TestApp::Options options = {}) : WholeApp(std::move(options)) {}
};

}  // namespace Mirrorling
