/*
 * Drives sign-in, log-out and deletion with either of two handlers, one on an identity service and
 * one on the backend alone, against a sandbox server. Start restarts the app, clears the counters
 * and waits until nothing is pending; the server's accounts and the app's stored data remain, so a
 * second Start resumes the user of the first. Tests then plan replies at the sandbox, for a number
 * of requests or until cleared, await a call and compare the user, the errors and the recorded
 * requests. The last tests cover the buttons and the e-mail check.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include <fmt/format.h>

#include "accounts/signin/account_actions.h"
#include "accounts/signin/psw_email_validator.h"
#include "accounts/signin/sign_in_buttons_manager.h"
#include "accounts/signin/sign_in_methods.h"
#include "backend/avatars/avatars_server.h"
#include "backend/endpoint.h"
#include "core/app_run.h"
#include "core/json.h"
#include "core/worker.h"
#include "engine/ui/image.h"
#include "platform/identity/identity_client.h"
#include "support/sandbox.h"
#include "support/ui_driver.h"

namespace AuthImplementation {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* kEmail = "ada@example.org";
constexpr const char* kPassword = "correct-horse";

// The scenes splice in TestHandler with "$", so both handlers share one configuration, user,
// server and channel, and the same process template works with either.
constexpr const char* kAssets = R"(
let TestHandler = { assignToConfig: @auth, user: @user, server: @avatarsServer, userUpdatedObjectEvent: @backendEvents/user }
template TestProcess { AuthorizationProcess { auth: @auth }; MenuLogOut {}; AdminUtils { server: @avatarsServer, user: @user } }
)";
// The process starts before one handler and after the other.
constexpr const char* kIdentityScene = "object P : TestProcess {}; object H { IdentitySignInHandler { $TestHandler } }";
constexpr const char* kBackendScene = "object H { BackendSignInHandler { $TestHandler } }; object P : TestProcess {}";
// Form stands before Apple, and the tests of the backgrounds count on the e-mail button being the
// first. Busy starts inactive, so a spinner left on would show.
constexpr const char* kButtonsScene = R"(
object Form { EmailSignInImpl { assignToConfig: @auth, signInButtonTemplate: @SignInForm } }
object Apple { AppleSignIn { $SignInProvider("Apple", "apple") } }
object Buttons : Page() {
    Column {}
    SignInButtonsManager { configuration: @auth, authorizingSpinner: Busy }
    object Busy { active: false }
})";

class SignIn : public testing::Test {
protected:
    /// Starts a run with that handler, and waits until it has nothing left to do.
    void Start(const std::string& scene) {
        app.Restart();
        outcomes.clear();
        announcements = 0;
        // The listeners go in after the restart and before the scene, whose first frames may
        // already report an outcome.
        Auth().OnSignInDone.Add(nullptr, [this](bool success) { outcomes.push_back(success); });
        app.Asset<ObjectEvent<Ref<UserConfiguration>>>("backendEvents/user")->OnEvent.Add(nullptr, [this] {
            ++announcements;
        });
        app.AddScene(scene);
        Settle();
    }

    void Settle() {
        int quietFrames = 0;
        // Counts frames in a row without outside work, and any work sets the count back to 0. One
        // idle frame is not enough, since a finished request may start the next one a frame later;
        // the fourth in a row ends the wait.
        ASSERT_TRUE(app.StepUntil([&] { return (quietFrames = OutsideWork::Any() ? 0 : quietFrames + 1) > 3; }));
    }

    // Looked up at each call instead of being kept, because Start restarts the app within a test.
    AuthConfiguration& Auth() const { return *app.Asset<AuthConfiguration>("auth"); }
    ISignInHandler& Handler() const { return *Auth().SignInHandler(); }
    UserConfiguration& User() const { return *app.Asset<UserConfiguration>("user"); }

    // Declared before app, which takes its settings file from it and is destroyed first.
    Sandbox sandbox;
    TestApp app{{.content = {{"test_sign_in.assets", kAssets},
                             {"identity.scene", kIdentityScene},
                             {"backend.scene", kBackendScene},
                             {"buttons.scene", kButtonsScene},
                             {"google.scene",
                              R"(object Google { GoogleSignIn { $SignInProvider("Google", "g_mobiledata") } })"}},
                 .settingsFile = sandbox.SettingsFile()}};
    // One entry for each outcome reported since the last Start, true for a success.
    std::vector<bool> outcomes;
    int announcements = 0;
};

TEST_F(SignIn, OnlyAFirstStartReportsAnOutcomeAndEveryStartAnnouncesOnce) {
    Start("identity");
    EXPECT_THAT(outcomes, ElementsAre(true));
    EXPECT_EQ(announcements, 1);
    // The stored identity may be read and written by the file's owner only.
    EXPECT_EQ(std::filesystem::status(app.DataFolder() + "/identity.json").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // Two hours later the stored user is resumed: announced once, as before, but with no outcome,
    // because nobody signed in anew.
    sandbox.AdvanceClock(2 * 60 * 60);
    Start("identity");
    EXPECT_THAT(outcomes, IsEmpty());
    EXPECT_EQ(announcements, 1);

    // Given no count, the failure holds for the whole start. With no account to act for, nothing
    // is announced.
    sandbox.Fail("social_login");
    Start("identity");
    EXPECT_THAT(outcomes, IsEmpty());
    EXPECT_EQ(announcements, 0);
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Couldn't log in JWT")));
    // Three starts have opened a single account, so neither the resumed nor the failed one made
    // another guest.
    EXPECT_THAT(sandbox.Accounts(), SizeIs(1));
}

TEST_F(SignIn, AnIdTokenIsRenewedOnlyWhenItIsAboutToExpire) {
    Start("identity");
    IdentityClient& identity = Service<IdentityClient>();
    const std::string first = app.Await(identity.IdToken());
    EXPECT_THAT(sandbox.Requests("/token"), IsEmpty());

    // Reuses the server's own sign-up reply with nothing but the lifetime changed, so that the
    // client still accepts the rest of it.
    Value shortLived = Json::Parse(sandbox.Requests("accounts:signUp").at(0).reply);
    shortLived.Set("expiresIn", "60");
    sandbox.Answer("accounts:signUp", {.status = 200, .body = Json::Write(shortLived)}, 1);
    // Signing out first makes the anonymous sign-in ask the service again, where the short-lived
    // reply waits.
    identity.SignOut();
    app.Await(identity.SignInAnonymously());
    // The 60 seconds of the token's life are over, so the next IdToken has to renew it. The call
    // above, with a fresh token, made no request.
    sandbox.AdvanceClock(60);
    EXPECT_NE(app.Await(identity.IdToken()), first);
    EXPECT_THAT(sandbox.Requests("/token"), SizeIs(1));
}

TEST_F(SignIn, AStoredUserSurvivesAnOutageButNotBeingDeletedElsewhere) {
    Start("identity");
    const std::string first = User().UserId();
    // Fetched while the user still exists, for the deletion made outside the app below.
    const std::string idToken = app.Await(Service<IdentityClient>().IdToken());

    // An error status, an empty body and a token of the wrong type all count as an outage: each
    // start logs one error and keeps the stored user.
    for (const Sandbox::Reply& reply : {Sandbox::Reply{503, "busy"}, {200, ""}, {200, R"({"id_token": 7})"}}) {
        sandbox.Answer("/token", reply, 1);
        Start("identity");
        EXPECT_THAT(app.TakeErrors(), SizeIs(1)) << reply.body;
    }
    Start("identity");
    EXPECT_EQ(User().UserId(), first);

    const auto& settings = sandbox.Settings();
    // Deletes the user at the identity service directly, as another device might, so the app
    // learns of it only at its next start.
    sandbox.Send("POST", settings.at("identity.url") + "/accounts:delete?key=" + settings.at("identity.apiKey"),
                 Json::Write(Value::Map({{"idToken", idToken}})), {{"Content-Type", "application/json"}});
    Start("identity");
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("USER_NOT_FOUND")));
    // Unlike an outage, a missing user is replaced: a new guest signs in, which reports an outcome
    // as a first start does.
    EXPECT_THAT(outcomes, ElementsAre(true));
    EXPECT_NE(User().UserId(), first);
}

TEST_F(SignIn, AProviderUpgradesTheGuestTheFirstTimeAndMergesTheNext) {
    Start("identity");
    const std::pair<const char*, const char*> providers[] = {
        {"google", "sandbox-g"}, {"facebook", "sandbox-f"}, {"apple", "sandbox-a&code"}};
    // After each log-out a new guest is there, and the next provider upgrades that one.
    for (const auto& [vendor, token] : providers) {
        const std::string upgraded = User().UserId();
        // The value is also the number of merges expected. In the first round the provider is new,
        // so the guest's own account takes it and keeps its id. In the second another guest signs
        // in with the same provider and is merged into that account, so the id is the same again.
        for (const std::size_t merges : {0, 1}) {
            // Lets each round count its own requests only.
            sandbox.ForgetRequests();
            ASSERT_TRUE(app.Await(Handler().SignInSocial(token, vendor))) << vendor;
            EXPECT_EQ(User().UserId(), upgraded);
            EXPECT_THAT(sandbox.Requests("/v1/users/move-"), SizeIs(merges));
            app.Await(app.Component<AuthorizationProcess>()->LogOut());
            EXPECT_TRUE(Handler().IsUserAnonymous());
        }
    }
    EXPECT_TRUE(app.Logged("Updated credentials for Apple Sign In"));

    sandbox.ForgetRequests();
    // An Apple token without the "&" part, a provider that isn't known and a token that the
    // service doesn't accept: all three fail before the backend's user requests.
    for (const auto& [vendor, token] :
         {std::pair{"apple", "sandbox-a"}, {"other", "sandbox-x"}, {"google", "forged"}}) {
        EXPECT_FALSE(app.Await(Handler().SignInSocial(token, vendor)));
        EXPECT_THAT(app.TakeErrors(), testing::Not(IsEmpty()));
    }
    EXPECT_THAT(sandbox.Requests("/v1/users/"), IsEmpty());
}

TEST_F(SignIn, AKnownEmailSignsInAlsoWhereTheServiceHidesWhichAreKnown) {
    const Sandbox::Account known = sandbox.AddAccount(kEmail, kPassword);
    Start("identity");
    // An empty object doesn't tell whether the address is known, so the sign-in can't rely on this
    // answer to choose between signing in and registering.
    sandbox.Answer("createAuthUri", {.status = 200, .body = "{}"});
    ASSERT_TRUE(app.Await(Handler().SignIn(kEmail, kPassword)));
    EXPECT_EQ(User().UserId(), known.id);
    // Only the known account is left, as the guest's was merged into it.
    EXPECT_THAT(sandbox.Accounts(), SizeIs(1));
}

TEST_F(SignIn, AGuestWhoseAccountCannotJoinAKnownOneStaysTheGuestAndCanTryAgain) {
    const Sandbox::Account known = sandbox.AddAccount(kEmail, kPassword);
    Start("identity");
    const std::string guest = User().UserId();
    const std::string guestUser = Service<IdentityClient>().CurrentUser()->userId;
    const auto listAvatars = [&] {
        return app.Await(app.Asset<AvatarsServer>("avatarsServer")->UserAvatar().GetAvatarsIds(&User())).value();
    };
    // Its sample people are also the known account's, so this is what shows that the guest joined.
    const std::string guestsOwn = sandbox.AddAvatar(guest).id;
    const std::vector<std::string> guestsAvatars = listAvatars();
    ASSERT_THAT(guestsAvatars, testing::Contains(guestsOwn));

    const std::vector<std::pair<const char*, Sandbox::Reply>> faults = {
        {"/v1/users/move-firebase", {.status = 500}},
        {"social_login", {.status = 500}},
        // A success that can't be read is a merge that failed on the way.
        {"/v1/users/move-firebase", {.status = 200, .body = "<html><body>Bad gateway</body></html>"}},
    };
    // Every round must end with the guest unchanged in three places: the handler, the identity
    // service and the app's user.
    for (const auto& [failing, reply] : faults) {
        // Used up by one request, so the start at the end of the round and the last sign-in meet a
        // working server.
        sandbox.Answer(failing, reply, 1);
        EXPECT_FALSE(app.Await(Handler().SignIn(kEmail, kPassword))) << failing;
        app.TakeErrors();
        // The request that fails decides which message is expected, since a failed exchange never
        // gets as far as the merge.
        const bool merging = std::string_view(failing).ends_with("move-firebase");
        EXPECT_TRUE(app.Logged(merging ? "Cannot merge anonymous user" : "Couldn't log in JWT")) << failing;
        EXPECT_TRUE(Handler().IsUserAnonymous());
        EXPECT_EQ(Service<IdentityClient>().CurrentUser()->userId, guestUser);
        EXPECT_EQ(User().UserId(), guest);
        // While the other user's account was looked up, the app acted for nobody.
        EXPECT_EQ(announcements, 3);
        // The guest's own account still answers, and the guest is who the next start resumes.
        EXPECT_EQ(listAvatars(), guestsAvatars);
        // Also sets the announcements back, so that the next round counts to 3 from a fresh run.
        Start("identity");
        EXPECT_EQ(User().UserId(), guest);
    }

    // The same call that failed before now succeeds, and the guest's own avatar has moved to the
    // known account.
    ASSERT_TRUE(app.Await(Handler().SignIn(kEmail, kPassword)));
    EXPECT_EQ(User().UserId(), known.id);
    EXPECT_THAT(listAvatars(), testing::Contains(guestsOwn));
}

TEST_F(SignIn, AGuestWithoutAnAccountSignsInToAKnownOneWithoutAMergeOnlyWhenTheBackendRefusesIt) {
    const Sandbox::Account known = sandbox.AddAccount(kEmail, kPassword);
    // Leaves the guest with a user at the identity service but no account at the backend, until
    // the faults are cleared below.
    sandbox.Fail("social_login");
    Start("identity");
    const std::string guestUser = Service<IdentityClient>().CurrentUser()->userId;
    ASSERT_FALSE(User().HasAccount());
    sandbox.ClearFaults();

    // Unanswered, the guest's exchange leaves unknown whether it owns anything: the sign-in fails and nothing moves.
    for (const int status : {503, 429, 408}) {
        sandbox.Fail("social_login", status, 1);
        EXPECT_FALSE(app.Await(Handler().SignIn(kEmail, kPassword))) << status;
        // The identity user must be the same guest, not merely some anonymous one, or whatever the
        // guest owns would be lost.
        EXPECT_EQ(Service<IdentityClient>().CurrentUser()->userId, guestUser) << status;
        EXPECT_TRUE(Handler().IsUserAnonymous()) << status;
        EXPECT_THAT(sandbox.Requests("/v1/users/move-"), IsEmpty()) << status;
    }

    // A gateway's page of its own, with a status that the backend would refuse with, tells nothing either.
    sandbox.Answer("social_login", {403, "<html><body>Forbidden</body></html>"}, 1);
    EXPECT_FALSE(app.Await(Handler().SignIn(kEmail, kPassword)));
    EXPECT_TRUE(Handler().IsUserAnonymous());
    EXPECT_EQ(Service<IdentityClient>().CurrentUser()->userId, guestUser);

    // Refused, also with a renewed identity token, it tells that the backend has no account of the guest's: nothing to
    // merge.
    sandbox.ForgetRequests();
    sandbox.Answer("social_login", {401, R"({"detail":"The identity token is not valid"})"}, 2);
    ASSERT_TRUE(app.Await(Handler().SignIn(kEmail, kPassword)));
    EXPECT_EQ(User().UserId(), known.id);
    EXPECT_FALSE(Handler().IsUserAnonymous());
    // Three exchanges: the guest's, refused; the guest's again after the single token renewal,
    // refused too; and the known account's, which succeeds.
    EXPECT_THAT(sandbox.Requests("social_login"), SizeIs(3));
    EXPECT_THAT(sandbox.Requests("/identity/v1/token"), SizeIs(1));
    EXPECT_THAT(sandbox.Requests("/v1/users/move-"), IsEmpty());
    app.TakeErrors();
}

TEST_F(SignIn, RefusalsKeepTheServicesCodeAndNothingThatWasSent) {
    Start("identity");
    IdentityClient& identity = Service<IdentityClient>();
    const std::string guest = identity.CurrentUser()->userId;
    constexpr const char* kToken = "sandbox-secret-token";
    // Builds an error in the service's JSON form: the number goes into "code", and the text code,
    // if given, into "status".
    const auto refusal = [](int status, const std::string& message, const std::string& code = "") {
        Value error = Value::Map({{"code", status}, {"message", message}});
        if (!code.empty()) error.Set("status", code);
        return Sandbox::Reply{status, Json::Write(Value::Map({{"error", error}}))};
    };
    // The reason is the most exact code that can be told apart from free text: the one that opens
    // the message, else the error's status, else the number of the HTTP status. The first case has
    // both codes and keeps the message's; in the second the message is a sentence, so the status
    // is taken. The token stands in each reply, so a reason that quoted the message would reveal
    // it.
    const std::pair<Sandbox::Reply, const char*> cases[] = {
        {refusal(400, fmt::format("INVALID_IDP_RESPONSE : Unable to parse id_token: {}", kToken), "INVALID_ARGUMENT"),
         "INVALID_IDP_RESPONSE"},
        {refusal(400, fmt::format("Invalid JSON payload received. Unknown name \"{}\"", kToken), "INVALID_ARGUMENT"),
         "INVALID_ARGUMENT"},
        {refusal(400, fmt::format("Invalid value at 'id_token' ({})", kToken)), "refused with status 400"},
        {{400, fmt::format("<html>{}</html>", kToken)}, "refused with status 400"},
        // Asked to hand the credential back, the service refuses inside a successful reply.
        {{200, Json::Write(Value::Map({{"errorMessage", fmt::format("INVALID_IDP_RESPONSE : {}", kToken)},
                                       {"providerId", "google.com"}}))},
         "INVALID_IDP_RESPONSE"},
        {{200, Json::Write(Value::Map({{"errorMessage", kToken}}))}, "the credential was refused"},
    };
    for (const auto& [reply, reason] : cases) {
        sandbox.Answer("accounts:signInWithIdp", reply, 1);
        try {
            app.Await(identity.SignIn(Credential::Google(kToken)));
            // Reached only if the sign-in didn't throw.
            ADD_FAILURE() << reply.body;
        } catch (const IdentityError& error) {
            EXPECT_EQ(error.reason, reason) << reply.body;
            EXPECT_THAT(error.what(), testing::Not(HasSubstr(kToken)));
        }
        // A refused credential must not disturb the user who is signed in.
        EXPECT_EQ(identity.CurrentUser()->userId, guest);
    }

    // Through the sign-in flow, whose failures are logged.
    sandbox.Answer("accounts:signInWithIdp", cases[0].first);
    EXPECT_FALSE(app.Await(Handler().SignInSocial(kToken, "google")));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("INVALID_IDP_RESPONSE")));
    EXPECT_FALSE(app.Logged(kToken));
}

TEST_F(SignIn, AProviderWhoseEmailHasAPasswordAccountAsksForThatSignInFirst) {
    sandbox.AddAccount(kEmail, kPassword);
    Start("identity");
    IdentityClient& identity = Service<IdentityClient>();
    const std::string guest = identity.CurrentUser()->userId;
    // What the service answers when the provider hasn't verified an e-mail that a password account holds.
    sandbox.Answer("accounts:signInWithIdp",
                   {200, Json::Write(Value::Map({{"kind", "identitytoolkit#VerifyAssertionResponse"},
                                                 {"needConfirmation", true},
                                                 {"localId", "someone-else"},
                                                 {"email", kEmail},
                                                 {"providerId", "google.com"},
                                                 {"oauthIdToken", "sandbox-g"},
                                                 {"verifiedProvider", Value::List()}}))});
    // Linking and signing in get the same reply, and both must treat it as a refusal although its
    // status is 200.
    for (const bool linking : {false, true}) {
        try {
            app.Await(linking ? identity.Link(Credential::Google("sandbox-g"))
                              : identity.SignIn(Credential::Google("sandbox-g")));
            ADD_FAILURE() << linking;
        } catch (const IdentityError& error) {
            EXPECT_EQ(error.reason, IdentityError::kNeedConfirmation);
            // The error carries what is needed to link the provider once the user has signed in
            // with the password. Asserted, since the next lines read it.
            ASSERT_TRUE(error.updatedCredential);
            EXPECT_EQ(error.updatedCredential->email, kEmail);
            EXPECT_EQ(error.updatedCredential->providerId, "google.com");
            EXPECT_EQ(error.updatedCredential->idToken, "sandbox-g");
        }
        // The reply names another user in "localId", who must not become the current one.
        EXPECT_EQ(identity.CurrentUser()->userId, guest);
    }
    EXPECT_FALSE(app.Await(Handler().SignInSocial("sandbox-g", "google")));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr(std::string(IdentityError::kNeedConfirmation))));
    EXPECT_TRUE(Handler().IsUserAnonymous());
}

TEST_F(SignIn, OverlappingSetUpsOpenOneAccount) {
    // Start is not used here, because it would wait for the scene's own set-up to end; the call
    // below has to overlap with that one.
    app.AddScene("identity");
    app.Await(app.Component<AuthorizationProcess>()->SetUpUser());
    Settle();
    EXPECT_THAT(sandbox.Requests("accounts:signUp"), SizeIs(1));
}

TEST_F(SignIn, ReturningToAnAccountInOneRunListsTheAvatarsMergedIntoIt) {
    Start("identity");
    const auto countAvatars = [&] {
        return app.Await(app.Asset<AvatarsServer>("avatarsServer")->UserAvatar().GetAvatarsIds(&User()))->size();
    };
    ASSERT_TRUE(app.Await(Handler().SignIn(kEmail, kPassword)));
    // Listing here makes the app know the account's avatars before they change on the server, so a
    // list kept from this moment would be too short at the end.
    const std::size_t own = countAvatars();
    app.Await(app.Component<AuthorizationProcess>()->LogOut());
    // After the log-out the current user is a new guest, so the avatar is added to the guest's
    // account and reaches the member's only through the merge.
    sandbox.AddAvatar(User().UserId());
    ASSERT_TRUE(app.Await(Handler().SignIn(kEmail, kPassword)));
    // The guest's own avatar joins them; the sample people that both were given are listed once.
    EXPECT_EQ(countAvatars(), own + 1);
}

TEST_F(SignIn, TheNextUserInheritsNothingEvenWhenTheBackendDoesNotSayWhoThatIs) {
    Start("identity");
    const auto listAvatars = [&] {
        return app.Await(app.Asset<AvatarsServer>("avatarsServer")->UserAvatar().GetAvatarsIds(&User())).value();
    };
    ASSERT_TRUE(app.Await(Handler().SignIn(kEmail, kPassword)));
    const std::string membersAvatar = listAvatars().at(0);

    // Fails from here on, so after the log-out the backend never tells who the new guest is.
    // Whatever the app doesn't clear by itself would remain from the member.
    sandbox.Fail("/v1/users/me");
    app.Await(app.Component<AuthorizationProcess>()->LogOut());
    EXPECT_THAT(listAvatars(), testing::Not(testing::Contains(membersAvatar)));
    EXPECT_EQ(User().email, "");
}

TEST_F(SignIn, AGuestCannotLogOutAndARefusedDeletionIsAnError) {
    Start("identity");
    app.Component<MenuLogOut>()->LogOutWithConfirmation("LogOut");
    EXPECT_TRUE(app.Logged("Cannot LogOut from anonymous user. LogIn instead"));
    // Refused for its letter case: the menu takes "DeleteAccount" as it is written.
    app.Component<MenuLogOut>()->DeleteWithConfirmation("deleteaccount");
    // Refused for the extra word. This check ignores case, so "DeLeTe" passes below.
    app.Component<AdminUtils>()->DeleteCurrentUser("delete it");
    Settle();
    // The one outcome is that of the start, so none of the refused calls signed anybody in or out.
    EXPECT_THAT(outcomes, SizeIs(1));
    EXPECT_THAT(sandbox.Accounts(), SizeIs(1));

    app.Component<AdminUtils>()->DeleteCurrentUser("DeLeTe");
    Settle();
    EXPECT_THAT(sandbox.Accounts(), IsEmpty());
}

TEST_F(SignIn, AFailedDeletionKeepsTheUserAndSaysSoAndCanBeFinished) {
    Start("identity");
    ASSERT_TRUE(app.Await(Handler().SignIn(kEmail, kPassword)));
    const std::string member = Service<IdentityClient>().CurrentUser()->userId;
    int failures = 0;
    app.Component<AuthorizationProcess>()->onDeletionFailure.Add(nullptr, [&] { ++failures; });
    const auto deleteUser = [&] { return app.Await(app.Component<AuthorizationProcess>()->DeleteUser()); };

    // The backend refuses: both accounts stay, and nobody else is signed in.
    sandbox.Fail("/v1/users/me", 500, 1);
    EXPECT_THROW(deleteUser(), std::runtime_error);
    EXPECT_EQ(failures, 1);
    // The guest's account was merged at the sign-in, so the member's is the only one.
    EXPECT_THAT(sandbox.Accounts(), ElementsAre(testing::Field(&Sandbox::Account::email, kEmail)));
    EXPECT_EQ(Service<IdentityClient>().CurrentUser()->userId, member);

    // The identity service fails after the backend has deleted: the account is gone, so the deletion has happened,
    // and the user's sign-in is deleted at the next try.
    sandbox.Fail("accounts:delete", 500, 1);
    // Doesn't throw this time, and failures stays at 1: what counts is that the backend has
    // deleted the account.
    deleteUser();
    EXPECT_EQ(failures, 1);
    // The first is from the start, the second from the guest who follows the deletion. The sign-in
    // made directly on the handler reported none.
    EXPECT_THAT(outcomes, ElementsAre(true, true));
    EXPECT_TRUE(Handler().IsUserAnonymous());
    // An account without an e-mail is the new guest's.
    EXPECT_THAT(sandbox.Accounts(), ElementsAre(testing::Field(&Sandbox::Account::email, "")));
    // The identity service still holds the member's sign-in, since its deletion failed.
    EXPECT_FALSE(app.Await(Service<IdentityClient>().FetchProvidersForEmail(kEmail)).empty());
    // Gives the postponed deletion time for its next try.
    app.StepSeconds(5);
    Settle();
    // The address is free again at the identity service.
    EXPECT_TRUE(app.Await(Service<IdentityClient>().FetchProvidersForEmail(kEmail)).empty());
    app.TakeErrors();
}

TEST_F(SignIn, ADeletionEndsInANewGuestEvenWhenItsScreenCloses) {
    Start("identity");
    app.Component<MenuLogOut>()->DeleteWithConfirmation("DeleteAccount");
    // Destroys the process while its deletion is still running, so the rest of the work must not
    // depend on that object.
    Destroy(app.Find("P"));
    Settle();
    EXPECT_THAT(outcomes, ElementsAre(true, true));
}

TEST_F(SignIn, TheTokenOfAQrConnectionStaysOutOfTheLog) {
    Start("backend");
    sandbox.AddAccount(kEmail, kPassword);
    User().ConnectWithQr(User().access_token);
    // The reply is readable but names no field, so the server tells nothing about who the user is.
    sandbox.Answer("/v1/users/me", {.status = 200, .body = "{}"});
    ASSERT_TRUE(app.Await(Handler().SignIn(kEmail, kPassword)));
    EXPECT_FALSE(app.Logged(User().user_id));
}

TEST_F(SignIn, TheBackendHandlerMovesTheOtherAccountIntoTheCurrentOne) {
    const Sandbox::Account known = sandbox.AddAccount(kEmail, kPassword);
    const std::string knownsOwn = sandbox.AddAvatar(known.id).id;
    Start("backend");
    // Kept to show that the current account stays, the opposite of the identity handler, which
    // changes to the known one.
    const std::string token = User().access_token;
    IUserAvatarApi& avatars = app.Asset<AvatarsServer>("avatarsServer")->UserAvatar();
    // Listed before the merge, so that the list read after it can't be the one from here.
    app.Await(avatars.GetAvatarsIds(&User()));

    EXPECT_FALSE(app.Await(Handler().SignIn(kEmail, "wrong")));
    // The password is right but the move fails once; then comes an Apple token without the "&"
    // part. With the wrong password this makes the three errors taken below.
    sandbox.Fail("move-jwt", 500, 1);
    EXPECT_FALSE(app.Await(Handler().SignIn(kEmail, kPassword)));
    EXPECT_FALSE(app.Await(Handler().SignInSocial("sandbox-a", "apple")));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Cannot sign in with email and password"),
                                              HasSubstr("Couldn't MoveJwt"), HasSubstr("Cannot sign in with apple")));
    // Only the start has announced; failed sign-ins announce nothing.
    EXPECT_EQ(announcements, 1);

    ASSERT_TRUE(app.Await(Handler().SignIn(kEmail, kPassword)));
    EXPECT_EQ(User().access_token, token);
    EXPECT_EQ(announcements, 2);
    EXPECT_THAT(app.Await(avatars.GetAvatarsIds(&User())).value(), testing::Contains(knownsOwn));
    EXPECT_TRUE(app.Await(Handler().SignInSocial("first&sandbox-a", "apple")));
    // Deleting a user is not offered with this handler, which shows as a logic error and not as a
    // failed request.
    EXPECT_THROW(app.Await(app.Component<AuthorizationProcess>()->DeleteUser()), std::logic_error);
}

/// Past the tokens' life, the merge is asked for with the renewed tokens, in its body as in its header.
TEST_F(SignIn, TheBackendHandlerMovesTheOtherAccountInAlsoOnceTheTokensHaveExpired) {
    const Sandbox::Account known = sandbox.AddAccount(kEmail, kPassword);
    const std::string knownsOwn = sandbox.AddAvatar(known.id).id;
    Start("backend");
    const std::string token = User().access_token;
    constexpr std::int64_t kMonth = 31 * 24 * 3600;
    // The server's clock and the app's are separate, and both must move for the two sides to agree
    // that the tokens have expired.
    sandbox.AdvanceClock(kMonth);
    app.MoveClockOn(kMonth);

    ASSERT_TRUE(app.Await(Handler().SignIn(kEmail, kPassword)));
    // Unlike in the test before, the token changes, because it was renewed on the way.
    EXPECT_NE(User().access_token, token);
    IUserAvatarApi& avatars = app.Asset<AvatarsServer>("avatarsServer")->UserAvatar();
    EXPECT_THAT(app.Await(avatars.GetAvatarsIds(&User())).value(), testing::Contains(knownsOwn));
}

TEST_F(SignIn, ALoginReplyThatCantBeReadFailsTheSignInAndEndsTheSpinner) {
    Start("backend");
    app.AddScene("buttons");
    UiDriver ui(app);
    // Set after the start, so the guest's own set-up succeeds and gives the first outcome, true;
    // the tap gives the false.
    sandbox.Answer("/login/jwt", {.status = 200, .body = "<html>"});
    ui.Fill("Email", kEmail);
    ui.Tap("Continue");
    Settle();
    EXPECT_THAT(outcomes, ElementsAre(true, false));
    EXPECT_FALSE(app.Find("Busy")->IsActiveSelf());
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Cannot sign in with email and password")));
}

/// An exchange answered with a gateway's page, an empty body, `null` or no token is a failed request: nobody is acted
/// for, nothing crashes, and a later try takes the account. A "who am I" that fails so keeps the account as it was.
TEST_F(SignIn, AnExchangeReplyThatCantBeReadIsAFailureThatALaterTryMendsAndWhoAmILeavesTheAccount) {
    // Whether the reply also goes to "who am I": one that names fields of the account is readable there.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"<html><body>Bad gateway</body></html>", true},
        {"", true},
        {"null", true},
        {"{}", true},
        {R"({"refresh_token":"r"})", false},
        {R"({"access_token":""})", false},
    };
    for (const auto& [body, alsoWhoAmI] : cases) {
        SCOPED_TRACE(body);
        // Holds until cleared, so tries repeated during the start fail as well.
        sandbox.Answer("social_login", {.status = 200, .body = body});
        Start("identity");
        EXPECT_FALSE(User().HasAccount());
        EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Couldn't log in JWT")));
        sandbox.ClearFaults();
        // Time for a later try, which the app makes on its own without a restart.
        app.StepSeconds(3);
        Settle();
        EXPECT_TRUE(User().HasAccount());
        // The token and the id must belong to the same account, not just both be filled.
        EXPECT_EQ(sandbox.AccountOfToken(User().access_token), User().UserId());

        if (!alsoWhoAmI) continue;
        const std::string id = User().UserId();
        sandbox.Answer("/v1/users/me", {.status = 200, .body = body});
        // The account is stored by now, so this start needs "who am I" only to confirm it, and an
        // unreadable reply must leave both the id and the token as they were.
        app.Restart();
        app.AddScene("identity");
        Settle();
        sandbox.ClearFaults();
        EXPECT_EQ(User().UserId(), id);
        EXPECT_EQ(sandbox.AccountOfToken(User().access_token), id);
        EXPECT_THAT(app.TakeErrors(), IsEmpty());
    }
}

/// A late refusal of the tokens of an account that is acted for no more is never asked again with another's.
TEST_F(SignIn, ARenewalNeverAnswersTheStaleTokenOfAnAccountActedForBefore) {
    Start("identity");
    ASSERT_TRUE(app.Await(Handler().SignIn(kEmail, kPassword)));
    const std::string member = User().UserId();
    const std::string stale = User().access_token;
    const auto askWith = [&](const std::string& token) {
        // Refuses one request only, so whether the call succeeds depends on it being asked again
        // with a renewed token.
        sandbox.Answer("/v1/users/me", {.status = 401, .body = R"({"detail":"expired"})"}, 1);
        return app.Await(Requests::Get(sandbox.Url("/v1/users/me"), Vorn::BearerHeader(token)));
    };
    // Renewed once for the member, so that requests refused the same tokens all ask again.
    EXPECT_TRUE(Requests::Success(askWith(stale)));
    EXPECT_EQ(User().UserId(), member);

    Handler().LogOut();
    // The log-out isn't awaited, so this waits until the next guest has an account. From then on
    // the stale token belongs to somebody else.
    ASSERT_TRUE(app.StepUntil([&] { return User().HasAccount() && User().UserId() != member; }));
    const WebRequest late = askWith(stale);
    EXPECT_EQ(late.status, 401);
    // The last request still carries the stale token, so it wasn't repeated with the guest's.
    EXPECT_EQ(sandbox.Requests("/v1/users/me").back().headers.at("authorization"), "Bearer " + stale);
}

TEST_F(SignIn, AButtonTappedBeforeAnyHandlerHasRegisteredFailsAsARefusalDoes) {
    // Without a handler scene nothing registers a handler, and since Start isn't used, the
    // outcomes are listened to by hand.
    app.AddScene("buttons");
    Auth().OnSignInDone.Add(nullptr, [this](bool success) { outcomes.push_back(success); });
    UiDriver ui(app);
    ui.Fill("Email", kEmail);
    ui.Fill("Password", kPassword);
    ui.Tap("Continue");
    Settle();
    EXPECT_THAT(outcomes, ElementsAre(false));
    EXPECT_FALSE(app.Find("Busy")->IsActiveSelf());
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("Configuration is not set")));
    // The failure comes from the app itself, before anything is sent.
    EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST_F(SignIn, OnlyTheEarliestButtonShowsItsBackground) {
    app.AddScene("buttons");
    // The alpha of a button's image tells whether its background shows: 1 if it does, 0 if not.
    const auto providerAlpha = [&] { return app.Component<SocialSignInButton>()->GetComponent<Image>()->GetColor().a; };
    EXPECT_EQ(app.Component<EmailSignInButton>()->GetComponent<Image>()->GetColor().a, 1);
    EXPECT_EQ(providerAlpha(), 0);
    // Removes the whole sign-in method, and its button has to go with it within the two frames
    // stepped.
    Destroy(app.Find("Form"));
    app.Step(2);
    EXPECT_FALSE(app.Component<EmailSignInButton>());
    EXPECT_EQ(providerAlpha(), 1);
}

// The first button is gone, but not its method: the next button added is the first, not one that was there before.
TEST_F(SignIn, AButtonAddedAfterTheFirstWasDestroyedIsTheFirst) {
    app.AddScene("buttons");
    const auto alphaOf = [&](const Ref<ASignInButton>& button) { return button->GetComponent<Image>()->GetColor().a; };
    // Destroys the button's object alone, whereas the test above destroys the method that made it.
    Destroy(&app.Component<EmailSignInButton>()->GetObject());
    app.Step();
    const Ref<SocialSignInButton> apple = app.Component<SocialSignInButton>();

    // Adds a second provider while the scene with the buttons is running, so its button comes
    // last.
    app.AddScene("google");
    app.Step();
    const auto buttons = app.Find("Buttons")->GetComponentsInChildren<SocialSignInButton>();
    ASSERT_EQ(buttons.size(), 2u);
    // Apple's button comes first among those left, yet its background stays hidden, and the new
    // button shows one.
    EXPECT_EQ(buttons.at(0), apple);
    EXPECT_EQ(alphaOf(apple), 0);
    EXPECT_EQ(alphaOf(buttons.at(1)), 1);
}

TEST(EmailValidation, AcceptsAndRefusesAddresses) {
    // Accepted are dots within the name, capitals, a numeric address with parts up to 255, an
    // underscore and letters beyond ASCII.
    for (const char* good : {"first.last@mail.example.org", "ADA@EXAMPLE.ORG", "ada@192.168.0.255", "a@bc.de",
                             "zoë_1@example.info", "नमस्ते@example.in"}) {
        EXPECT_TRUE(PswEmailValidator::IsEmail(good)) << good;
    }
    // Refused are a domain label of one letter, a name that is a single digit, a plus sign, an
    // ending as long as "museum", a numeric part of 256, a trailing space, a dot just before the
    // "@", a text without "@", and bytes that aren't valid UTF-8.
    for (const char* bad : {"ada@b.org", "1@example.org", "ada+tag@example.org", "ada@example.museum", "ada@1.2.3.256",
                            "ada@example.org ", "ada.@example.org", "ada", "\xFF\xFF@example.org"}) {
        EXPECT_FALSE(PswEmailValidator::IsEmail(bad)) << bad;
    }
}

}  // namespace
}  // namespace AuthImplementation
