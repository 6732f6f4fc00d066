/*
 * Runs logins, token refreshes, account deletion, identity merges, feedback and QR codes against a
 * sandbox backend. The Account tests take the server, the user and the account from BackendTest,
 * await each call through the app and then look at its result and at the user's state. The two
 * tests at the end build their own scenes instead, because they go through configurator components
 * and the assets and events these are wired to.
 */
#include "backend/account/feedback.h"
#include "backend/account/user_configurators.h"
#include "backend/avatars/server_configurators.h"
#include "backend/backend_fixture.h"
#include "core/settings.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Account : public BackendTest {};

TEST_F(Account, LogsInRefreshesAndDeletesItself) {
    const auto fresh = Create<UserConfiguration>();
    fresh->device_id = "this-device";
    // There is no refresh token yet, so this fails without sending a request.
    EXPECT_FALSE(app.Await(fresh->Refresh(server)));
    EXPECT_THAT(Targets("refresh"), IsEmpty());
    EXPECT_FALSE(app.Await(fresh->Login(server, kEmail, "wrong")));

    ASSERT_TRUE(app.Await(fresh->Login(server, kEmail, kPassword)));
    ASSERT_TRUE(app.Await(fresh->Refresh(server)));
    app.Await(fresh->WhoAmI(server));
    EXPECT_EQ(fresh->UserId(), account.id);
    EXPECT_EQ(fresh->email, kEmail);
    // The login reply must not overwrite the device id that was set beforehand.
    EXPECT_EQ(fresh->device_id, "this-device");

    EXPECT_TRUE(app.Await(fresh->DeleteMySelf(server)));
    EXPECT_THAT(sandbox.Accounts(), IsEmpty());
}

TEST_F(Account, NoFailureChangesIt) {
    // Compared at the very end, so a stray write by one of the failures below is noticed.
    const std::string before = user->ToJson();
    const auto login = [&] { return app.Await(user->Login(server, kEmail, kPassword)); };

    // A reply that can't be read, or that hands out no token, is a failed login.
    for (const char* body : {"", R"({"access_token": "new", "email)", R"({"access_token": "new", "email": 7})", "7",
                             "null", "<html><body>Bad gateway</body></html>", "{}", R"({"email": "x@example.org"})"}) {
        // The count of 1 uses the answer up with this login, so the next one meets the next body.
        sandbox.Answer("/login", {.status = 200, .body = body}, 1);
        EXPECT_FALSE(login()) << body;
    }
    // The body would do for a login; the status alone has to make it fail.
    sandbox.Answer("/login", {.status = 503, .body = R"({"access_token": "new"})"}, 1);
    EXPECT_FALSE(login());
    sandbox.Cut("/login", 1);
    EXPECT_FALSE(login());

    Sandbox stranger;
    Settings::Current().Set("backend.stagingHost", stranger.Settings().at("backend.host"));
    // Sends the next login to the second sandbox, whose list of requests must stay empty.
    server->staging = true;
    EXPECT_FALSE(login());
    EXPECT_THAT(stranger.Requests(), IsEmpty()) << "the password went to a host whose certificate is not trusted";

    server->staging = false;
    sandbox.Stop();
    EXPECT_FALSE(login());
    EXPECT_EQ(user->ToJson(), before);
}

TEST_F(Account, ARefusedMergeIsLoggedWithoutTheTokensThatItQuotes) {
    // The refusal quotes both tokens; the log has to keep the message and drop them.
    sandbox.Answer("/move-", {.status = 422, .body = "cannot merge source-token into own-token"});
    EXPECT_FALSE(app.Await(user->MoveIdentity(server, "source-token", "own-token")));
    EXPECT_TRUE(app.Logged("cannot merge"));
    EXPECT_FALSE(app.Logged("source-token"));
    EXPECT_FALSE(app.Logged("own-token"));
}

TEST_F(Account, FeedbackArrivesAsItWasWritten) {
    // Quotes, a backslash and a line break all need escaping on the way and must arrive unchanged.
    const Messaging::Feedback feedback{"tag", kEmail, "a \"quote\", a \\ and\na line"};
    EXPECT_TRUE(Requests::Success(app.Await(feedback.Send(server->Url(), user->AuthorizationHeader()))));
    ASSERT_THAT(sandbox.Feedback(), SizeIs(1));
    EXPECT_EQ(sandbox.Feedback()[0].Get("feedback"), feedback.feedback);
}

TEST(QrConnection, SetsTheTokenAndTheVendorAndNothingElse) {
    TestApp app({.content = {{"qr.scene", R"(
        object Qr {
            UserFromQrConfigurator { configuration: @user, scriptableEvent: @backendEvents/user }
            ServerQrConfigurator { configuration: @avatarsServer }
        })"}}});
    app.AddScene("qr");
    const auto user = app.Asset<UserConfiguration>("user");
    // A refresh token left from an earlier login must not stay beside the new access token.
    user->refresh_token = "old";
    app.Component<UserFromQrConfigurator>()->AuthorizeWithQr("abc-ven");
    EXPECT_THAT(user->AuthorizationHeader(), ElementsAre("Authorization", "Bearer abc"));
    EXPECT_EQ(user->UserAppend(), "");
    EXPECT_EQ(user->refresh_token, "");

    const auto server = app.Asset<AvatarsServer>("avatarsServer");
    // The vendor is the part after the first dash, up to a second one. Without a dash it is vorn,
    // a third part is ignored, and quotes in the text stay within the vendor instead of setting
    // staging.
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "vorn"}, {"abc-ven-x", "ven"}, {R"(abc-x","staging":true,"y":")", R"(x","staging":true,"y":")"}};
    for (const auto& [text, vendor] : cases) {
        app.Component<ServerQrConfigurator>()->ConfigFromQr(text);
        EXPECT_EQ(server->Vendor(), vendor);
        EXPECT_FALSE(server->staging);
    }
}

TEST(LoginConfigurator, AnnouncesTheAccountWhateverTheLoginGave) {
    Sandbox sandbox;
    sandbox.AddAccount("ada@example.org", "secret-1");
    TestApp app({.content = {{"login.scene", R"(
        object Login {
            LoginUserConfigurator {
                login: "ada@example.org", server: @avatarsServer, configuration: @user, scriptableEvent: @backendEvents/user
            }
        })"}},
                 .settingsFile = sandbox.SettingsFile()});
    app.AddScene("login");
    std::vector<bool> hadToken;
    // Records for each announcement whether the user held a token, since the event comes after
    // failed logins too.
    app.Asset<ObjectEvent<Ref<UserConfiguration>>>("backendEvents/user")
        ->OnEvent.Add(nullptr, [&](Ref<UserConfiguration> user) { hadToken.push_back(!user->access_token.empty()); });

    for (const char* json : {R"({"password": "wrong"})", R"({"password": "secret-1"})"}) {
        // The login runs on after the call returns, so the wait is for one more announcement than
        // before.
        const std::size_t before = hadToken.size();
        app.Component<LoginUserConfigurator>()->LoginAndReadConfiguration(json);
        ASSERT_TRUE(app.StepUntil([&] { return hadToken.size() > before; }));
    }
    EXPECT_THAT(hadToken, ElementsAre(false, true));
    EXPECT_TRUE(app.Logged("Can't login user"));
}

}  // namespace
}  // namespace Mirrorling
