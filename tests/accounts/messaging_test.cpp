/*
 * Checks what push messages and finished scans or shares lead to. The first test pushes messages
 * through a sandbox server and notes which channels they raise; the second puts a counting store
 * in place of the platform's and a scripted opener in place of the browser, and follows when a
 * review is asked for. Both declare their scenes and channels inline. Since much of the work ends
 * some frames later, the push test steps on for a fixed time before it compares.
 */
#include <gmock/gmock.h>

#include "accounts/messaging/app_review_controller.h"
#include "accounts/messaging/push_notifications.h"
#include "platform/device/store_review.h"
#include "platform/preferences/preferences.h"
#include "support/sandbox.h"
#include "support/scripted_devices.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;

// Private channels, so that only the handlers under test raise them.
constexpr const char* kChannels = R"(ScriptableEventsRegistry t {
    StringTwoStateEvent ready; StringObjectEvent failed; StringTwoStateEvent gta; StringObjectEvent gtaFailed
    StringObjectEvent scanned
})";

TEST(PushMessages, RaiseTheChannelOfTheirKindAndStatusAndNothingElse) {
    Sandbox sandbox;
    TestApp app({.content = {{"t.assets", kChannels}, {"push.scene", R"(object Push {
                     PushNotifications { server: @avatarsServer, user: @user }
                     NotificationHandler {
                         pushNotifications: self, server: @avatarsServer, user: @user
                         avatarProcessingEvent: @t/ready, avatarFailedProcessingEvent: @t/failed
                         gtaCreateExportEvent: @t/gta, gtaCreateExportFailedEvent: @t/gtaFailed
                     }})"}},
                 .settingsFile = sandbox.SettingsFile()});
    std::vector<std::string> raised;
    const auto note = [&](const char* what) {
        return [&raised, what](const std::string& id) { raised.push_back(what + id); };
    };
    // The two-state channels are heard on their secondary side, which tells of the end; the
    // primary side of "ready" is listened to only further down.
    app.Asset<StringTwoStateEvent>("t/ready")->OnSecondaryEvent.Add(nullptr, note("ready "));
    app.Asset<StringObjectEvent>("t/failed")->OnEvent.Add(nullptr, note("failed "));
    app.Asset<StringTwoStateEvent>("t/gta")->OnSecondaryEvent.Add(nullptr, note("gta "));
    app.Asset<StringObjectEvent>("t/gtaFailed")->OnEvent.Add(nullptr, note("gta failed "));
    app.AddScene("push");

    const auto account = sandbox.AddAccount("a@example.org", "password");
    const auto user = app.Asset<Vorn::AvatarsSDK::Configurations::UserConfiguration>("user");
    user->id = account.id;
    user->access_token = account.accessToken;
    // The binding is made for the signed-in user, so the id and the token are set first.
    app.Await(app.Component<Messaging::PushNotifications>()->BindDevice());
    EXPECT_EQ(sandbox.Requests("/v1/bind_device").at(0).status, 200);
    // The device's push token is kept in the preferences but must not be written to the log.
    EXPECT_FALSE(app.Logged(Preferences::Current().GetString("Push.Token")));

    const std::string ready = sandbox.AddAvatar(account.id, "calc_ok").id;
    const std::string failed = sandbox.AddAvatar(account.id, "calc_failure").id;
    // The first five raise nothing: no type, an unknown type, a kind that has no channel here, an
    // avatar status without an id, and an export status without a status. The other four raise one
    // event each.
    for (const Sandbox::Texts& data : std::vector<Sandbox::Texts>{
             {{"avatar_id", "X"}},
             {{"_type", "other"}, {"avatar_id", "X"}},
             {{"_type", "new_chat_message"}, {"avatar_id", "X"}},
             {{"_type", "avatar_status"}},
             {{"_type", "gtav_status"}, {"avatar_id", "X"}},
             {{"_type", "gtav_status"}, {"avatar_id", "A"}, {"status", "ok"}},
             {{"_type", "gtav_status"}, {"avatar_id", "B"}, {"status", "no"}},
             {{"_type", "avatar_status"}, {"avatar_id", ready}},
             {{"_type", "avatar_status"}, {"avatar_id", failed}, {"status", "calc_failure"}},
         }) {
        sandbox.Push(data);
    }
    EXPECT_FALSE(app.StepUntil([] { return false; }, 5));
    // Unordered, since an export's end is told from the message itself, while an avatar's waits
    // for its record to be read: the message for the ready avatar carries no status at all.
    EXPECT_THAT(raised, testing::UnorderedElementsAre("gta A", "gta failed B", "ready " + ready, "failed " + failed));

    // An end that the record can't confirm is left to the watch of the avatar, and one that the app knows already, or
    // of an avatar that it doesn't know, is not told again.
    const std::string computing = sandbox.AddAvatar(account.id, "calc_queued").id;
    auto& avatars = app.Asset<Vorn::AvatarsSDK::Configurations::AvatarsServer>("avatarsServer")->UserAvatar();
    // Lists the avatars, so that the app knows the computing and the ready one before the messages
    // come.
    app.Await(avatars.GetAvatarsIds(user));
    app.Asset<StringTwoStateEvent>("t/ready")->OnPrimaryEvent.Add(nullptr, note("watch "));
    // Two ways for the record to be unreadable: an error status, and a success whose body is a web
    // page.
    const std::function<void()> spoilRead[] = {
        [&] { sandbox.Fail("/scan/", 503, 1); },
        [&] { sandbox.Answer("/scan/", {.status = 200, .body = "<html>"}, 1); },
    };
    for (const auto& spoil : spoilRead) {
        raised.clear();
        for (const std::string& id : {computing, ready, std::string("unknown")}) {
            // Each spoiled reply is used up by one request, so it is set again for every message.
            spoil();
            sandbox.Push({{"_type", "avatar_status"}, {"avatar_id", id}, {"status", "calc_ok"}});
            EXPECT_FALSE(app.StepUntil([] { return false; }, 4));
        }
        EXPECT_THAT(raised, ElementsAre("watch " + computing));
    }
}

// Answers false to the first launch and true to later ones, so a test picks the answer by setting
// launches beforehand.
struct CountingStore final : StoreReview {
    Task<std::optional<std::string>> RequestFlow() override { co_return "ticket"; }
    Task<bool> LaunchFlow(std::string) override { co_return ++launches > 1; }

    int launches = 0;
};

TEST(ReviewPrompt, FallsBackOnTheStorePageAndRestsForADayAfterAReview) {
    TestApp app({.content = {{"t.assets", kChannels}, {"review.scene", R"(object Review { AppReviewController {
                     callOnStringTwoStateEvents: [@messagingEvents/option], _shareEvents: @shareEvents, _bodyDoneEvent: @t/scanned
                 }})"}}});
    // The app owns the store, and this plain pointer serves only until the restart, after which a
    // new one is provided.
    auto* store = static_cast<CountingStore*>(&Provide<StoreReview>(std::make_unique<CountingStore>()));
    auto& opener =
        static_cast<Testing::ScriptedUrlOpener&>(Provide<UrlOpener>(std::make_unique<Testing::ScriptedUrlOpener>()));
    const auto share = [&] { app.Asset<Vorn::Recorder::ShareEvents>("shareEvents")->OnSharingDone(""); };
    app.AddScene("review");

    // Two scans and two shares give four occasions but only two launches: the first is answered
    // false and opens the store page, the second is answered true and ends the asking.
    for (const int scans : {1, 2}) {
        Preferences::Current().SetInt("ScansCount", scans);
        app.Asset<StringObjectEvent>("t/scanned")->Invoke("path");
    }
    EXPECT_THAT(opener.opened, ElementsAre("market://details?id=app.mirrorling"));
    share();
    share();
    EXPECT_EQ(store->launches, 2);

    app.Restart();
    store = static_cast<CountingStore*>(&Provide<StoreReview>(std::make_unique<CountingStore>()));
    // Makes the next launch answer true. The share doesn't reach it, because the day of rest
    // outlives the restart.
    store->launches = 1;
    app.AddScene("review");
    share();
    EXPECT_EQ(store->launches, 1);
    // A review chosen by the user is launched despite the rest.
    app.Asset<StringTwoStateEvent>("messagingEvents/option")->InvokePrimary("review");
    EXPECT_EQ(store->launches, 2);
}

}  // namespace
}  // namespace Mirrorling
