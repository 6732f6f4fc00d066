/*
 * Taps through the app's screens and checks the messages that cross its edge: analytics events
 * going out, a push coming in, and a store address handed to the system. Analytics checks read the
 * sandbox's list of events, which nothing here clears, so each check sees the newest event of its
 * name and has to follow the tap that causes it.
 */
#include <gmock/gmock.h>

#include "core/clock.h"
#include "core/worker.h"
#include "support/fitting_room.h"
#include "support/scripted_devices.h"

namespace Mirrorling {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::Pair;

class Messages : public testing::Test, public FittingRoom {
protected:
    /// Waits for an event of that name, and gives what the newest one carries after the two default parameters.
    Sandbox::Record Reported(const std::string& name) {
        // Empty stands for "not arrived yet". An event with nothing of its own still ends the
        // wait, because it carries the two defaults.
        Sandbox::Record parameters;
        const auto arrived = [&] {
            for (const Sandbox::Event& event : sandbox.Analytics()) {
                if (event.name == "pro_" + name) parameters = event.parameters;
            }
            // Waiting for outside work to end as well gives a newer event of the same name time to
            // replace an older one.
            return !parameters.empty() && !OutsideWork::Any();
        };
        if (!app.StepUntil(arrived)) throw std::runtime_error(name + " was not reported");
        EXPECT_EQ(parameters.at(0).first, "timestamp") << name;
        EXPECT_EQ(parameters.at(1).first, "user_id") << name;
        // The at(1) above throws on a shorter list, so this never erases past the end.
        parameters.erase(parameters.begin(), parameters.begin() + 2);
        return parameters;
    }
};

TEST_F(Messages, EveryFeatureLeavesItsEventInTheAnalytics) {
    sandbox.AddAccount("ada@example.org", "correct-horse");
    OpenMainScreen();
    ui.Tap("Chrome/Account");
    ui.Fill("Email", "ada@example.org");
    ui.Fill("Password", "correct-horse");
    ui.Tap("Continue");
    ASSERT_TRUE(ui.WaitUntilGone("Busy"));
    ASSERT_TRUE(ui.WaitFor("You're signed in"));
    ui.Tap("Navigation/Back");
    WaitForAvatar();
    // Only arrival counts here: Reported throws if one is missing.
    for (const char* name : {"user_session_begin", "user_signin", "user_logout"}) Reported(name);
    // Read after the signed-in account's avatar has appeared, and expected unchanged in the later
    // events.
    const auto avatar = Pair("avatar_id", SelectedAvatarId());
    EXPECT_THAT(Reported("avatar_selected"), ElementsAre(avatar));

    ui.Tap("Moves");
    ui.Tap("MoveRow/Cells/Cell 1");
    Settle();
    EXPECT_THAT(Reported("main_menu_press"), ElementsAre(Pair("button_id", "animations")));
    EXPECT_THAT(Reported("animation_select"), ElementsAre(Pair("animation_id", "1"), Pair("animation_type", "casual"),
                                                          Pair("title", "Wave"), avatar));

    OpenTryOn();
    Pick("Tops", 2);
    // The wildcards accept any id and title; the loop at the end still rejects empty ones.
    EXPECT_THAT(Reported("garment_select"),
                ElementsAre(Pair("garment_id", _), Pair("title", _), Pair("placement", "torso"), avatar));

    ui.Tap("Scenes");
    EXPECT_THAT(Reported("experiences_select"), ElementsAre(Pair("experience_id", "golden_hour")));

    ui.Tap("Avatars");
    WaitForAvatar();
    ui.Tap("Share");
    ui.Tap("Video");
    app.StepSeconds(0.3);
    ui.Tap("Share");
    ui.Tap("Close");
    ui.Tap("Cancel");
    // ElementsAre() matches only an empty list, so these events may carry nothing beyond the
    // defaults.
    for (const char* name : {"recording_video", "share_press"}) EXPECT_THAT(Reported(name), ElementsAre());

    ui.Tap("ExportTab");
    ASSERT_TRUE(ui.WaitFor("Targets"));
    Settle();
    ui.DragFrom({280, 200}, {-150, 0});
    app.StepSeconds(0.4);
    ui.Tap("Targets/Cells/Cell 1/Card/States/Offer");
    ui.Fill("Address", "ada@example.org");
    ui.Tap("Send");
    EXPECT_THAT(Reported("games_export_purchase"), ElementsAre(Pair("game", "gta"), avatar));

    for (const Sandbox::Event& event : sandbox.Analytics()) {
        for (const auto& [name, value] : event.parameters) EXPECT_NE(value, "") << event.name << " " << name;
    }
}

TEST_F(Messages, APushMakesAnAvatarReadyWithoutWaitingForThePoll) {
    sandbox.SetJobPace(0, 0);
    OpenMainScreen();
    // Added while the app runs, so the restart below makes it load a list that holds the queued
    // avatar.
    const std::string id = sandbox.AddAvatar(Account().id, "calc_queued").id;
    RestartToMainScreen();
    ASSERT_TRUE(ui.WaitFor("1min"));

    sandbox.SetScanStatus(id, "calc_ok");
    sandbox.Push({{"_type", "avatar_status"}, {"avatar_id", id}, {"status", "calc_ok"}});
    ASSERT_TRUE(ui.WaitFor("Your new avatar is ready!"));
    // Without this limit, a poll that found the finished status later would pass too.
    EXPECT_LT(Clock::Now(), 15);
    WaitForAvatar();
    EXPECT_EQ(SelectedAvatarId(), id);
}

TEST_F(Messages, TheAccountScreenLeadsToTheStoreForARating) {
    OpenMainScreen();
    auto opener = std::make_unique<Testing::ScriptedUrlOpener>();
    // Taken before the move, which empties `opener` but leaves the object and its list where they
    // are.
    const std::vector<std::string>& opened = opener->opened;
    Provide<UrlOpener>(std::move(opener));
    ui.Tap("Chrome/Account");
    ASSERT_TRUE(ui.WaitFor("AccountPage"));
    ui.DragFrom({8, 100}, {0, 500});
    app.StepSeconds(1);
    ui.Screenshot("account-rate");
    ui.Tap("Rate Mirrorling");
    app.Step(2);
    EXPECT_THAT(opened, ElementsAre(testing::StartsWith("market://details?id=")));
}

}  // namespace
}  // namespace Mirrorling
