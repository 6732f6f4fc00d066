/*
 * Runs the Analytics component against a sandbox service and checks which session events arrive,
 * in what order and with which parameters. The fixture's constructor adds the scene once, and a
 * test that restarts the app calls Start again. The sandbox keeps what it received across
 * restarts, so the events of both runs are read together.
 */
#include <gmock/gmock.h>

#include "backend/channels.h"
#include "platform/preferences/preferences.h"
#include "support/sandbox.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::Pair;
using Vorn::AvatarsSDK::Configurations::UserConfiguration;

class Analytics : public testing::Test {
protected:
    Analytics() { Start(); }

    void Start() {
        app.AddScene("analytics");
        app.Step(3);
    }

    void SignIn(const std::string& id) {
        // The asset is changed in place before it is announced, so at a second sign-in the first
        // id is no longer in it, yet the end of the first session must still name that id.
        const auto user = app.Asset<UserConfiguration>("user");
        user->id = id;
        app.Asset<Vorn::Avatars::Events::ServerUserConfigurationObjectEvent>("backendEvents/user")->Invoke(user);
    }

    /// "name user_id" of all that has arrived.
    std::vector<std::string> Delivered() {
        // The condition never holds, so this steps through the whole limit and lets late events
        // arrive.
        EXPECT_FALSE(app.StepUntil([] { return false; }, 0.5));
        std::vector<std::string> events;
        for (const auto& event : sandbox.Analytics())
            events.push_back(event.name + " " + event.parameters.Get("user_id"));
        return events;
    }

    // Declared before app, which takes its settings file from it and is destroyed first.
    Sandbox sandbox;
    TestApp app{{.content = {{"analytics.scene", "object A : Analytics"}}, .settingsFile = sandbox.SettingsFile()}};
};

TEST_F(Analytics, AChangeOfAccountEndsOneSessionAndBeginsAnother) {
    SignIn("A");
    SignIn("B");
    EXPECT_THAT(Delivered(), ElementsAre("pro_user_session_begin A", "pro_user_session_end A",
                                         "pro_user_session_begin B", "pro_user_signin B", "pro_user_logout A"));
    const auto timestamp = testing::MatchesRegex("20..-..-.. [A-Z][a-z]{2} ..:..:..\\.[0-9]{4}");
    const auto events = sandbox.Analytics();
    EXPECT_THAT(events.at(0).parameters, ElementsAre(Pair("timestamp", timestamp), Pair("user_id", "A")));
    EXPECT_THAT(events.at(1).parameters,
                ElementsAre(Pair("user_id", "A"), Pair("spent_time", testing::_), Pair("timestamp", timestamp)));
}

TEST_F(Analytics, EachPauseCountsOnceAndTheEndAtQuitIsSentOnce) {
    SignIn("A");
    Delivered();
    Runtime& runtime = Runtime::Current();
    app.StepSeconds(10);
    // Losing focus and being paused are two signals of one pause.
    runtime.SetFocused(false);
    runtime.SetPaused(true);
    app.StepSeconds(30);
    runtime.SetPaused(false);
    runtime.SetFocused(true);
    app.StepSeconds(10);

    app.Restart();
    Start();
    ASSERT_THAT(Delivered(), ElementsAre("pro_user_session_begin A", "pro_user_session_end A"));
    const double spent = std::stod(sandbox.Analytics().back().parameters.Get("spent_time"));
    // Of the 50 seconds stepped, 30 were paused, so a little over 20 count: ignoring the pause
    // would pass 45, and taking it off twice would fall below 20.
    EXPECT_GT(spent, 20);
    EXPECT_LT(spent, 45);
}

TEST_F(Analytics, AnEndStoredByAKilledRunIsSentOnceTheServiceAnswersAgain) {
    Preferences::Current().SetString("Session.End.UserId", "old");
    Preferences::Current().SetFloat("Session.End.SpentTime", 7.5);
    Preferences::Current().SetString("Session.End.Timestamp", "then");
    // Only the first request fails, so the stored end waits for a retry within the 31 seconds
    // stepped below.
    sandbox.Fail("analytics", 503, 1);
    app.Restart();
    Start();
    EXPECT_THAT(Delivered(), testing::IsEmpty());
    app.StepSeconds(31);
    Delivered();
    EXPECT_THAT(sandbox.Analytics().at(0).parameters,
                ElementsAre(Pair("user_id", "old"), Pair("spent_time", "7.5"), Pair("timestamp", "then")));
    EXPECT_FALSE(Preferences::Current().HasKey("Session.End.UserId"));
}

}  // namespace
}  // namespace Mirrorling
