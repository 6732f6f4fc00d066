#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "avatars/factory/self_fabricate.h"
#include "backend/account/user_configuration.h"
#include "core/files.h"
#include "core/json.h"
#include "core/text.h"
#include "platform/identity/identity_user.h"
#include "support/journey.h"
#include "support/scripted_devices.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::SizeIs;

constexpr const char* kEmail = "ada@example.org";
constexpr const char* kPassword = "correct-horse";
constexpr double kMonth = 31 * 24 * 60 * 60;

class AccountJourney : public Journey {
protected:
    /// The known account of these journeys. Its avatar is of its own scan, not one of the sample people that a new
    /// account of the sandbox is given: a guest's sample people that the account already has are not merged into it.
    Sandbox::Account KnownAccount(const std::string& email = kEmail) {
        sandbox.SetStarterAvatars(0);
        Sandbox::Account known = sandbox.AddAccount(email, kPassword);
        known.avatars.push_back(sandbox.AddAvatar(known.id));
        sandbox.SetStarterAvatars(3);
        return known;
    }

    void OpenAccountScreen() {
        ui.Tap("Chrome/Account");
        ASSERT_TRUE(ui.WaitFor("AccountPage"));
    }

    void Submit(const std::string& email, const std::string& password) {
        ui.Fill("Email", email);
        ui.Fill("Password", password);
        ui.Tap("Continue");
    }

    void SignIn() {
        OpenAccountScreen();
        Submit(kEmail, kPassword);
        // The screen shows the new user before the backend has answered for them, and starts afresh once it has.
        ASSERT_TRUE(ui.WaitUntilGone("Busy"));
        app.StepSeconds(1);
        ASSERT_TRUE(ui.WaitFor("You're signed in"));
    }

    /// Logs the member out while the new guest's exchange fails, and waits for the guest's form.
    void LogOutWhileTheBackendIsDown() {
        sandbox.Fail("social_login");
        ui.Tap("Log out");
        ui.Tap("Yes, log out");
        ASSERT_TRUE(ui.WaitFor("Couldn't sign you in"));
        ui.Tap("OK");
        ASSERT_TRUE(ui.WaitFor("Keep your avatars"));
    }

    void ConfirmDeletion() {
        ui.Tap("Delete account");
        ASSERT_TRUE(ui.WaitFor("Delete your account?"));
        app.StepSeconds(0.5);
        ui.Tap("Delete");
    }

    /// Until the guest who follows a log-out or a deletion has an account.
    [[nodiscard]] bool WaitForANewGuest(const std::string& before) {
        const UserConfiguration& user = *app.Asset<UserConfiguration>("user");
        return app.StepUntil(
            [&] { return user.UserId() != before && user.email.empty() && !user.access_token.empty(); });
    }

    /// The backend account that the app's tokens name, as the backend sees it; empty for none.
    std::string ActedFor() const { return sandbox.AccountOfToken(app.Asset<UserConfiguration>("user")->access_token); }

    const Sandbox::Account* AccountWithId(const std::vector<Sandbox::Account>& accounts, const std::string& id) const {
        const auto found = std::ranges::find(accounts, id, &Sandbox::Account::id);
        return found == accounts.end() ? nullptr : &*found;
    }

    std::shared_ptr<const IdentityUser> ShownUser() const {
        return app.Asset<AuthUserObjectEvent>("backendEvents/authUser")->Last();
    }

    /// The tokens name the account of the identity user whom the screens show.
    void ExpectActingForTheShownUser() const {
        ASSERT_TRUE(ShownUser());
        EXPECT_FALSE(ActedFor().empty());
        EXPECT_EQ(ActedFor(), sandbox.AccountOfIdentityUser(ShownUser()->userId));
    }

    /// Submits the known e-mail, and holds the merge that follows.
    void SignInUntilTheMergeIsHeld() {
        OpenAccountScreen();
        sandbox.Hold("POST", "move-firebase", 1);
        Submit(kEmail, kPassword);
        ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() > 0; }));
    }

    /// Back to the main screen and into the page again, which shows the user signed in to, and a log-out there.
    void ReopenAndLogOut() {
        ui.Tap("Navigation/Back");
        app.StepSeconds(1);
        OpenAccountScreen();
        ASSERT_TRUE(ui.WaitFor("Log out", 5));
        ui.Tap("Log out");
        ui.Tap("Yes, log out");
        app.StepSeconds(1);
    }

    /// Real time, for what the sandbox does while no app runs.
    [[nodiscard]] bool WaitInRealTime(const std::function<bool()>& condition) const {
        for (int i = 0; i < 500; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    bool IdentityKnows(const std::string& email) const {
        return std::ranges::count(sandbox.IdentityUsers(), email, &Sandbox::IdentityUser::email) > 0;
    }

    void ScrollToTheEnd() {
        ui.DragFrom({8, 100}, {0, 500});
        app.StepSeconds(1);
    }

    std::vector<std::string> AvatarIdsOf(const Sandbox::Account& account) const {
        std::vector<std::string> ids;
        for (const Sandbox::Avatar& avatar : account.avatars) ids.push_back(avatar.id);
        return ids;
    }

    /// Looks for the password, and for every token that a service handed out.
    void ExpectNoSecretInTheLog() {
        std::vector<std::string> secrets{kPassword};
        for (const Sandbox::Request& request : sandbox.Requests()) {
            if (!Contains(request.target, "/identity/") && !Contains(request.target, "/v1/users/")) continue;
            const Value reply = request.reply.starts_with('{') ? Json::Parse(request.reply) : Value();
            for (const char* key : {"idToken", "refreshToken", "id_token", "access_token", "refresh_token"}) {
                if (reply[key].IsText()) secrets.push_back(reply[key].AsText());
            }
        }
        ASSERT_GT(secrets.size(), 4u);
        for (const std::string& secret : secrets) EXPECT_FALSE(app.Logged(secret));
    }
};

TEST_F(AccountJourney, AFirstStartSignsInAnonymouslyAndARestartReturnsToThatUser) {
    Launch();
    app.StepSeconds(0.25);
    ui.Screenshot("start-up");
    WaitForAvatar();
    EXPECT_TRUE(ui.WaitUntilGone("StartUp"));
    const Sandbox::Account first = Account();
    EXPECT_EQ(first.email, "");

    RestartToMainScreen();
    EXPECT_EQ(Account().id, first.id);
    EXPECT_THAT(sandbox.Accounts(), SizeIs(1));
    ExpectNoSecretInTheLog();
}

TEST_F(AccountJourney, ANewEmailUpgradesTheAccountInPlace) {
    OpenMainScreen();
    const std::string guest = Account().id;
    SignIn();
    EXPECT_TRUE(ui.Sees(kEmail));
    ui.Screenshot("account");
    EXPECT_EQ(Account().id, guest);
    EXPECT_EQ(Account().email, kEmail);
    EXPECT_THAT(sandbox.Requests("/v1/users/move"), IsEmpty());

    RestartToMainScreen();
    OpenAccountScreen();
    ui.Tap("Account details");
    ui.Locate("Done");
    EXPECT_EQ(std::ranges::count(ui.VisibleTexts(), kEmail), 2);
    ExpectNoSecretInTheLog();
}

/// A sign-up whose reply is lost has made the guest the e-mail's user all the same. While the identity service can't
/// be asked what became of it, the page still shows the guest; signing up again with that e-mail then signs in to the
/// same user, which has nothing to merge into itself, and keeps its account and avatars.
TEST_F(AccountJourney, ASignUpAgainAfterALostReplyMergesNothingIntoItself) {
    constexpr const char* kNewcomer = "new@example.org";
    OpenMainScreen();
    const Sandbox::Account guest = Account();
    ASSERT_THAT(guest.avatars, testing::Not(IsEmpty()));
    OpenAccountScreen();
    sandbox.Cut("accounts:signUp", 1);
    sandbox.Fail("accounts:lookup", 503);
    Submit(kNewcomer, kPassword);
    ASSERT_TRUE(ui.WaitFor("Couldn't sign you in"));
    app.TakeErrors();
    ui.Tap("OK");
    ASSERT_TRUE(IdentityKnows(kNewcomer));
    ASSERT_TRUE(ShownUser());
    EXPECT_TRUE(ShownUser()->isAnonymous);

    Submit(kNewcomer, kPassword);
    ASSERT_TRUE(ui.WaitUntilGone("Busy"));
    ASSERT_TRUE(ui.WaitFor("You're signed in"));
    EXPECT_THAT(sandbox.Requests("/v1/users/move"), IsEmpty());
    ASSERT_TRUE(ShownUser());
    EXPECT_EQ(ShownUser()->email, kNewcomer);
    ExpectActingForTheShownUser();
    EXPECT_EQ(ActedFor(), guest.id);
    EXPECT_THAT(AvatarIdsOf(*AccountWithId(sandbox.Accounts(), guest.id)), IsSupersetOf(AvatarIdsOf(guest)));

    // Once the service answers, the link that was written down is settled, and nothing is left to finish.
    sandbox.ClearFaults();
    app.StepSeconds(5);
    EXPECT_FALSE(std::filesystem::exists(app.DataFolder() + "/account_journal.json"));
    RestartToMainScreen();
    ASSERT_TRUE(ShownUser());
    EXPECT_EQ(ShownUser()->email, kNewcomer);
    EXPECT_EQ(ActedFor(), guest.id);
    app.TakeErrors();
}

/// A guest whose link to a new e-mail may have happened is merged into no other account until that is known: had the
/// link happened, the account would be that e-mail's, and no guest's.
TEST_F(AccountJourney, AGuestWhoseLinkIsUnknownIsMergedIntoNoOtherAccount) {
    constexpr const char* kNewcomer = "new@example.org";
    const Sandbox::Account known = KnownAccount();
    OpenMainScreen();
    const Sandbox::Account guest = Account();
    OpenAccountScreen();
    sandbox.Cut("accounts:signUp", 1);
    sandbox.Fail("accounts:lookup", 503);
    Submit(kNewcomer, kPassword);
    ASSERT_TRUE(ui.WaitFor("Couldn't sign you in"));
    ui.Tap("OK");

    Submit(kEmail, kPassword);
    ASSERT_TRUE(ui.WaitFor("Couldn't sign you in"));
    ui.Tap("OK");
    EXPECT_THAT(sandbox.Requests("/v1/users/move"), IsEmpty());

    // Once the service tells that the link happened, the guest is the newcomer, whose account stays its own.
    sandbox.ClearFaults();
    ASSERT_TRUE(app.StepUntil([&] { return ShownUser() && ShownUser()->email == kNewcomer; }, 90));
    ASSERT_TRUE(app.StepUntil([&] { return ActedFor() == guest.id; }));
    EXPECT_THAT(sandbox.Requests("/v1/users/move"), IsEmpty());
    const std::vector<Sandbox::Account> accounts = sandbox.Accounts();
    const Sandbox::Account* member = AccountWithId(accounts, known.id);
    ASSERT_TRUE(member);
    EXPECT_EQ(AvatarIdsOf(*member), AvatarIdsOf(known));
    const Sandbox::Account* newcomers = AccountWithId(accounts, guest.id);
    ASSERT_TRUE(newcomers);
    EXPECT_EQ(newcomers->email, kNewcomer);
    EXPECT_THAT(AvatarIdsOf(*newcomers), IsSupersetOf(AvatarIdsOf(guest)));
    app.TakeErrors();
}

TEST_F(AccountJourney, AKnownEmailMergesTheGuestAndKeepsAllAvatars) {
    const Sandbox::Account known = KnownAccount();
    OpenMainScreen();
    const Sandbox::Account guest = Account();
    ASSERT_THAT(guest.avatars, testing::Not(IsEmpty()));

    SignIn();
    EXPECT_EQ(Account().id, known.id);
    ui.Tap("Navigation/Back");
    WaitForAvatar();
    EXPECT_THAT(ListedAvatars(), IsSupersetOf(AvatarIdsOf(guest)));
    EXPECT_THAT(ListedAvatars(), IsSupersetOf(AvatarIdsOf(known)));
    ExpectNoSecretInTheLog();
}

TEST_F(AccountJourney, LoggingOutLeavesANewGuestAndAnEmptyForm) {
    OpenMainScreen();
    SignIn();
    const Sandbox::Account member = Account();
    ui.Tap("Log out");
    ui.Tap("Cancel");
    app.StepSeconds(1);
    EXPECT_EQ(Account().id, member.id);

    ui.Tap("Log out");
    ui.Tap("Yes, log out");
    ASSERT_TRUE(ui.WaitFor("Keep your avatars"));
    EXPECT_FALSE(ui.Sees(kEmail));
    ASSERT_TRUE(WaitForANewGuest(member.id));
    EXPECT_EQ(app.Asset<UserConfiguration>("user")->email, "");
    EXPECT_THAT(app.TakeErrors(),
                ElementsAre(HasSubstr("GoogleSignIn obsolete"), HasSubstr("FacebookSignIn obsolete")));

    ui.Tap("Navigation/Back");
    WaitForAvatar();
    EXPECT_THAT(ListedAvatars(), testing::Not(testing::Contains(member.avatars.at(0).id)));
}

/// The list holds the avatars of the account that the app acts for, and nobody else's, after each change of account.
TEST_F(AccountJourney, TheListFollowsTheAccountWhileTheMainScreenStaysOpen) {
    const Sandbox::Account known = sandbox.AddAccount(kEmail, kPassword);
    OpenMainScreen();
    const auto expectListed = [&](const std::string& step) {
        SCOPED_TRACE(step);
        std::vector<std::string> own = AvatarIdsOf(Account());
        own.emplace_back(kEmbeddedAvatarId);
        std::ranges::sort(own);
        const auto listed = [&] {
            std::vector<std::string> ids = ListedAvatars();
            std::ranges::sort(ids);
            return ids;
        };
        EXPECT_TRUE(app.StepUntil([&] { return listed() == own; }, 30)) << Join(listed(), ", ");
    };
    expectListed("the first guest");
    SignIn();
    expectListed("the known account");
    ui.Tap("Log out");
    ui.Tap("Yes, log out");
    ASSERT_TRUE(WaitForANewGuest(known.id));
    app.TakeErrors();  // the two sign-in buttons that can't work here
    expectListed("the new guest");
    Submit(kEmail, kPassword);
    ASSERT_TRUE(ui.WaitUntilGone("Busy"));
    ASSERT_TRUE(app.StepUntil([&] { return ActedFor() == known.id; }));
    expectListed("the known account again");
}

TEST_F(AccountJourney, DeletionRemovesTheAccountFromBothServices) {
    OpenMainScreen();
    SignIn();
    const std::string deleted = Account().id;
    ui.Tap("Delete account");
    ASSERT_TRUE(ui.WaitFor("Delete your account?"));
    app.StepSeconds(0.5);
    ui.Screenshot("account-delete");
    ui.Tap("Delete");
    ASSERT_TRUE(ui.WaitFor("Keep your avatars"));
    ASSERT_TRUE(WaitForANewGuest(deleted));
    EXPECT_THAT(sandbox.Accounts(), SizeIs(1));

    // The address is free again, so another password is as good as the old one.
    Submit(kEmail, "another-password");
    EXPECT_TRUE(ui.WaitFor("You're signed in"));
    ExpectNoSecretInTheLog();
}

TEST_F(AccountJourney, ADeletionThatFailsKeepsTheAccountAndSaysSo) {
    OpenMainScreen();
    SignIn();
    const Sandbox::Account member = Account();
    sandbox.Fail("/v1/users/me", 500, 1);
    ConfirmDeletion();
    ASSERT_TRUE(ui.WaitFor("Couldn't delete your account"));
    app.StepSeconds(0.5);
    ui.Screenshot("account-not-deleted");
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("did not delete")));
    ui.Tap("OK");
    app.StepSeconds(1);
    EXPECT_TRUE(ui.Sees("You're signed in"));
    EXPECT_TRUE(ui.Sees(kEmail));
    EXPECT_EQ(Account().id, member.id);
    EXPECT_EQ(Account().email, kEmail);

    ConfirmDeletion();
    ASSERT_TRUE(ui.WaitFor("Keep your avatars"));
    ASSERT_TRUE(WaitForANewGuest(member.id));
    EXPECT_THAT(sandbox.Accounts(), SizeIs(1));
}

TEST_F(AccountJourney, ALogOutShowsTheGuestAlsoWhenTheBackendIsDown) {
    OpenMainScreen();
    SignIn();
    ASSERT_NO_FATAL_FAILURE(LogOutWhileTheBackendIsDown());
    app.StepSeconds(0.5);
    ui.Screenshot("account-logged-out-offline");
    EXPECT_FALSE(ui.Sees("You're signed in"));
    EXPECT_FALSE(ui.Sees(kEmail));
    EXPECT_THAT(app.TakeErrors(), testing::Contains(HasSubstr("Couldn't log in JWT")));
}

TEST_F(AccountJourney, ALogOutWhoseNewGuestCantReachTheBackendActsForNobodyUntilItCan) {
    auto& clipboard = Provide<Clipboard>(std::make_unique<Testing::ScriptedClipboard>());
    OpenMainScreen();
    SignIn();
    const Sandbox::Account member = Account();
    ASSERT_EQ(ActedFor(), member.id);
    ASSERT_NO_FATAL_FAILURE(LogOutWhileTheBackendIsDown());
    EXPECT_EQ(ActedFor(), "");

    // Nothing of the member's is touched or handed out while the page shows a guest.
    ScrollToTheEnd();
    ui.Tap("Copy account key");
    app.StepSeconds(1);
    EXPECT_EQ(clipboard.Text(), "");
    ui.Screenshot("account-connecting");
    ScrollToTheEnd();
    ConfirmDeletion();
    ASSERT_TRUE(ui.WaitFor("Couldn't delete your account"));
    ui.Tap("OK");
    const auto accounts = sandbox.Accounts();
    ASSERT_TRUE(AccountWithId(accounts, member.id));
    EXPECT_EQ(AvatarIdsOf(*AccountWithId(accounts, member.id)), AvatarIdsOf(member));
    EXPECT_THAT(sandbox.Requests("gen_const_token"), IsEmpty());

    ui.Tap("Navigation/Back");
    app.StepSeconds(5);
    for (const Sandbox::Avatar& avatar : member.avatars) {
        EXPECT_THAT(ListedAvatars(), testing::Not(testing::Contains(avatar.id)));
    }

    // Once the backend answers again, the guest gets its account without anybody asking.
    sandbox.ClearFaults();
    ASSERT_TRUE(app.StepUntil([&] { return !ActedFor().empty(); }, 120));
    EXPECT_NE(ActedFor(), member.id);
    EXPECT_EQ(AccountWithId(sandbox.Accounts(), ActedFor())->email, "");
    WaitForAvatar();
    EXPECT_THAT(app.TakeErrors(), testing::Contains(HasSubstr("Couldn't log in JWT")));
}

TEST_F(AccountJourney, ARunEndedWhileSigningInToAKnownAccountComesBackAsTheGuestWithItsAvatars) {
    const Sandbox::Account known = KnownAccount();
    OpenMainScreen();
    const Sandbox::Account guest = Account();
    sandbox.Stall("social_login");
    OpenAccountScreen();
    Submit(kEmail, kPassword);
    ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() > 0; }));
    app.Quit();
    sandbox.ClearFaults();

    RestartToMainScreen();
    EXPECT_EQ(ActedFor(), guest.id);
    EXPECT_EQ(AvatarIdsOf(*AccountWithId(sandbox.Accounts(), guest.id)), AvatarIdsOf(guest));
    EXPECT_THAT(ListedAvatars(), IsSupersetOf(AvatarIdsOf(guest)));
    OpenAccountScreen();
    EXPECT_TRUE(ui.WaitFor("Keep your avatars"));

    // And the sign-in can be done again, with the merge that it was cut short of.
    Submit(kEmail, kPassword);
    ASSERT_TRUE(ui.WaitUntilGone("Busy"));
    ASSERT_TRUE(ui.WaitFor("You're signed in"));
    EXPECT_EQ(ActedFor(), known.id);
    EXPECT_THAT(AvatarIdsOf(*AccountWithId(sandbox.Accounts(), known.id)), IsSupersetOf(AvatarIdsOf(guest)));
}

TEST_F(AccountJourney, ARunEndedMidMergeOrMidDeletionFinishesItAtTheNextStart) {
    const Sandbox::Account known = KnownAccount();
    OpenMainScreen();
    const Sandbox::Account guest = Account();
    // A restart of the sandbox drops the request that it holds, which so never takes effect.
    const auto endMidway = [&](const std::string& held) {
        sandbox.Stall(held);
        ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() > 0; }));
        app.Quit();
        sandbox.Restart();
        RestartToMainScreen();
    };

    OpenAccountScreen();
    Submit(kEmail, kPassword);
    endMidway("move-firebase");
    EXPECT_EQ(ActedFor(), known.id);
    EXPECT_THAT(AvatarIdsOf(*AccountWithId(sandbox.Accounts(), known.id)), IsSupersetOf(AvatarIdsOf(guest)));
    EXPECT_THAT(ListedAvatars(), IsSupersetOf(AvatarIdsOf(guest)));

    OpenAccountScreen();
    ConfirmDeletion();
    endMidway("accounts:delete");
    EXPECT_FALSE(IdentityKnows(kEmail));
    EXPECT_FALSE(AccountWithId(sandbox.Accounts(), known.id));
    EXPECT_FALSE(ActedFor().empty());
    OpenAccountScreen();
    EXPECT_TRUE(ui.WaitFor("Keep your avatars"));
}

TEST_F(AccountJourney, AMergeLeftFromARunBeforeThatTheBackendRefusesLeavesTheAppActingForWhoeverOwnsTheAvatars) {
    const Sandbox::Account known = KnownAccount();
    OpenMainScreen();
    const auto shownIsAGuest = [&] {
        return app.Asset<AuthUserObjectEvent>("backendEvents/authUser")->Last()->isAnonymous;
    };
    // First the guest comes back, and so is the guest of the second case.
    for (const bool mergedBefore : {false, true}) {
        SCOPED_TRACE(mergedBefore ? "the merge went on after the run ended" : "the merge never reached the backend");
        const Sandbox::Account guest = Account();
        OpenAccountScreen();
        sandbox.Hold("POST", "move-firebase", 1);
        Submit(kEmail, kPassword);
        ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() > 0; }));
        app.Quit();
        if (mergedBefore) {
            // The held request goes on, and its reply is lost.
            sandbox.ClearFaults();
            ASSERT_TRUE(app.StepUntil([&] { return !AccountWithId(sandbox.Accounts(), guest.id); }));
        } else {
            sandbox.Restart();
        }
        // A backend that refuses for good the merge asked for again.
        sandbox.Fail("move-firebase", mergedBefore ? 404 : 403);
        RestartToMainScreen();

        const std::string owner = mergedBefore ? known.id : guest.id;
        EXPECT_TRUE(app.StepUntil([&] { return ActedFor() == owner; }, 10)) << "Acting for: " << ActedFor();
        EXPECT_THAT(AvatarIdsOf(*AccountWithId(sandbox.Accounts(), owner)), IsSupersetOf(AvatarIdsOf(guest)));
        EXPECT_TRUE(app.StepUntil([&] { return testing::Value(ListedAvatars(), IsSupersetOf(AvatarIdsOf(guest))); }));
        EXPECT_EQ(shownIsAGuest(), !mergedBefore);
        // Nothing is left to finish: the next start acts for the same account at once.
        sandbox.ClearFaults();
        app.Quit();
        EXPECT_FALSE(std::filesystem::exists(app.DataFolder() + "/account_journal.json"));
        RestartToMainScreen();
        EXPECT_EQ(ActedFor(), owner);
        EXPECT_EQ(shownIsAGuest(), !mergedBefore);
        app.TakeErrors();
    }
}

/// A log-out asked for while the merge is on its way waits for it: the guest's avatars join the known account, and a
/// new guest follows, for whom the app acts, in this run and the next.
TEST_F(AccountJourney, ALogOutWhileTheMergeIsOnItsWayWaitsForItAndActsForWhomThePageShows) {
    const Sandbox::Account known = KnownAccount();
    OpenMainScreen();
    const Sandbox::Account guest = Account();
    ASSERT_NO_FATAL_FAILURE(SignInUntilTheMergeIsHeld());
    ASSERT_NO_FATAL_FAILURE(ReopenAndLogOut());
    ui.Screenshot("account-log-out-during-merge");
    ASSERT_TRUE(ShownUser());
    EXPECT_TRUE(ui.Sees("Connecting to your account…"));
    sandbox.ClearFaults();
    ASSERT_TRUE(WaitForANewGuest(known.id));
    ASSERT_TRUE(ui.WaitFor("Keep your avatars"));
    app.StepSeconds(3);

    ASSERT_TRUE(ShownUser());
    EXPECT_TRUE(ShownUser()->isAnonymous);
    ExpectActingForTheShownUser();
    EXPECT_THAT(AvatarIdsOf(*AccountWithId(sandbox.Accounts(), known.id)), IsSupersetOf(AvatarIdsOf(guest)));
    EXPECT_NE(ActedFor(), known.id);

    // After a restart too; and "Delete account" on that page deletes the account shown, and nothing of the member's.
    RestartToMainScreen();
    ASSERT_TRUE(ShownUser());
    EXPECT_TRUE(ShownUser()->isAnonymous);
    ExpectActingForTheShownUser();
    const std::string shown = ActedFor();
    OpenAccountScreen();
    ScrollToTheEnd();
    ConfirmDeletion();
    ASSERT_TRUE(WaitForANewGuest(shown));
    ASSERT_THAT(sandbox.Deletions(), SizeIs(1));
    EXPECT_EQ(sandbox.Deletions()[0].Get("caller"), shown);
    EXPECT_THAT(AvatarIdsOf(*AccountWithId(sandbox.Accounts(), known.id)), IsSupersetOf(AvatarIdsOf(guest)));
    app.TakeErrors();
}

/// The same log-out, with the run ended before the merge's reply: the next start merges the guest into the account
/// signed in to, and into nobody else.
TEST_F(AccountJourney, AMergeThatARunEndedBeforeItsReplyIsFinishedForTheAccountItWasFor) {
    const Sandbox::Account known = KnownAccount();
    OpenMainScreen();
    const Sandbox::Account guest = Account();
    ASSERT_NO_FATAL_FAILURE(SignInUntilTheMergeIsHeld());
    ASSERT_NO_FATAL_FAILURE(ReopenAndLogOut());
    app.Quit();
    // The held merge goes on, and its reply is lost.
    sandbox.ClearFaults();
    ASSERT_TRUE(WaitInRealTime([&] { return !AccountWithId(sandbox.Accounts(), guest.id); }));

    RestartToMainScreen();
    app.StepSeconds(5);
    const std::vector<Sandbox::Account> accounts = sandbox.Accounts();
    const Sandbox::Account* member = AccountWithId(accounts, known.id);
    ASSERT_TRUE(member);
    EXPECT_EQ(member->email, kEmail);
    EXPECT_THAT(AvatarIdsOf(*member), IsSupersetOf(AvatarIdsOf(guest)));
    EXPECT_THAT(AvatarIdsOf(*member), IsSupersetOf(AvatarIdsOf(known)));
    ExpectActingForTheShownUser();
    EXPECT_FALSE(std::filesystem::exists(app.DataFolder() + "/account_journal.json"));
    app.TakeErrors();
}

/// A merge that a run ended before the backend processed it, and that fails again at the next start, keeps the member's
/// account from being acted for or deleted until the guest's avatars have joined it: deleted first, the member would
/// leave them out of reach.
TEST_F(AccountJourney, AMergeStillToFinishKeepsTheMembersAccountFromBeingActedForOrDeleted) {
    const Sandbox::Account known = KnownAccount();
    OpenMainScreen();
    const Sandbox::Account guest = Account();
    ASSERT_NO_FATAL_FAILURE(SignInUntilTheMergeIsHeld());
    app.Quit();
    // The sandbox drops the merge that it holds.
    sandbox.Restart();
    sandbox.Fail("move-firebase", 503);
    app.Restart();
    Launch();
    app.StepSeconds(5);
    EXPECT_EQ(ActedFor(), "");

    OpenAccountScreen();
    ScrollToTheEnd();
    ConfirmDeletion();
    ASSERT_TRUE(ui.WaitFor("Couldn't delete your account"));
    EXPECT_THAT(sandbox.Deletions(), IsEmpty());
    EXPECT_TRUE(IdentityKnows(kEmail));
    // A refusal, which no crash report tells of.
    EXPECT_THAT(app.TakeErrors(), IsEmpty());
    app.StepSeconds(1);
    EXPECT_THAT(sandbox.CrashReports(), IsEmpty());

    sandbox.ClearFaults();
    ASSERT_TRUE(app.StepUntil([&] { return ActedFor() == known.id; }, 90));
    EXPECT_THAT(AvatarIdsOf(*AccountWithId(sandbox.Accounts(), known.id)), IsSupersetOf(AvatarIdsOf(guest)));
    ExpectActingForTheShownUser();
    app.TakeErrors();
}

/// A merge that waits while the user it was for is deleted elsewhere is settled as a merge that fails: the guest comes
/// back with its avatars, rather than being dropped with them.
TEST_F(AccountJourney, AMergeIntoAUserDeletedElsewhereBringsTheGuestBack) {
    const Sandbox::Account known = KnownAccount();
    OpenMainScreen();
    const Sandbox::Account guest = Account();
    ASSERT_NO_FATAL_FAILURE(SignInUntilTheMergeIsHeld());
    app.Quit();
    // The sandbox drops the merge that it holds; then the member's sign-in is deleted on another device.
    sandbox.Restart();
    const Sandbox::Texts& settings = sandbox.Settings();
    const auto identity = [&](const std::string& method, const std::string& body) {
        const std::string url =
            fmt::format("{}/accounts:{}?key={}", settings.at("identity.url"), method, settings.at("identity.apiKey"));
        return sandbox.Send("POST", url, body);
    };
    const Sandbox::Reply signedIn =
        identity("signInWithPassword",
                 fmt::format(R"({{"email":"{}","password":"{}","returnSecureToken":true}})", kEmail, kPassword));
    const std::string idToken = Json::Parse(signedIn.body)["idToken"].AsText();
    ASSERT_EQ(identity("delete", fmt::format(R"({{"idToken":"{}"}})", idToken)).status, 200);

    app.Restart();
    Launch();
    ASSERT_TRUE(app.StepUntil([&] { return ActedFor() == guest.id; }, 30));
    EXPECT_THAT(AvatarIdsOf(*AccountWithId(sandbox.Accounts(), guest.id)), IsSupersetOf(AvatarIdsOf(guest)));
    ASSERT_TRUE(ShownUser());
    EXPECT_TRUE(ShownUser()->isAnonymous);
    ExpectActingForTheShownUser();
    app.TakeErrors();
}

/// Expired tokens are renewed, and a deletion then deletes the backend's account before the identity user.
TEST_F(AccountJourney, ADeletionAfterTheTokensHaveExpiredDeletesTheAccount) {
    OpenMainScreen();
    SignIn();
    const Sandbox::Account member = Account();
    MoveClocksOn(kMonth);
    ConfirmDeletion();
    ASSERT_TRUE(ui.WaitFor("Keep your avatars"));
    ASSERT_TRUE(WaitForANewGuest(member.id));
    EXPECT_FALSE(ui.Sees("Couldn't delete your account"));
    EXPECT_FALSE(AccountWithId(sandbox.Accounts(), member.id));
    EXPECT_FALSE(IdentityKnows(kEmail));
    ASSERT_THAT(sandbox.Deletions(), SizeIs(1));
    EXPECT_EQ(sandbox.Deletions()[0].Get("caller"), member.id);
    ExpectActingForTheShownUser();
}

/// A guest whose tokens have expired, and whose merge fails, stays the guest, avatars and all.
TEST_F(AccountJourney, AMergeThatFailsAfterTheTokensHaveExpiredLeavesTheGuestWithItsAvatars) {
    const Sandbox::Account known = sandbox.AddAccount(kEmail, kPassword);
    OpenMainScreen();
    const Sandbox::Account guest = Account();
    MoveClocksOn(kMonth);
    sandbox.Fail("move-firebase", 503);
    OpenAccountScreen();
    Submit(kEmail, kPassword);
    ASSERT_TRUE(ui.WaitFor("Couldn't sign you in"));
    ui.Tap("OK");
    sandbox.ClearFaults();
    app.StepSeconds(3);

    EXPECT_FALSE(ui.Sees("You're signed in"));
    ASSERT_TRUE(ShownUser());
    EXPECT_TRUE(ShownUser()->isAnonymous);
    EXPECT_EQ(app.Asset<UserConfiguration>("user")->UserId(), guest.id);
    EXPECT_EQ(AvatarIdsOf(*AccountWithId(sandbox.Accounts(), guest.id)), AvatarIdsOf(guest));
    EXPECT_EQ(AvatarIdsOf(*AccountWithId(sandbox.Accounts(), known.id)), AvatarIdsOf(known));
    app.TakeErrors();
}

/// An app left open past the tokens' life renews them at the first refusal, and every request works again.
TEST_F(AccountJourney, AnAppLeftOpenPastTheTokensLifeWorksAgainWithoutARestart) {
    auto& clipboard = Provide<Clipboard>(std::make_unique<Testing::ScriptedClipboard>());
    OpenMainScreen();
    const std::string member = Account().id;
    MoveClocksOn(kMonth);
    EXPECT_EQ(ActedFor(), "");

    OpenAccountScreen();
    ScrollToTheEnd();
    ui.Tap("Copy account key");
    ASSERT_TRUE(app.StepUntil([&] { return !clipboard.Text().empty() && clipboard.Text() != member; }));
    EXPECT_EQ(sandbox.Send("GET", "/v1/users/me", "", {{"Authorization", "Bearer " + clipboard.Text()}}).status, 200);
    EXPECT_EQ(ActedFor(), member);
    ui.Tap("Contact us");
    ui.Tap("Send");
    EXPECT_TRUE(app.StepUntil([&] { return sandbox.Feedback().size() == 1; }));
    EXPECT_THAT(sandbox.Requests("social_login"), SizeIs(2));
}

/// An identity token that the services count as expired, though the app's clock doesn't yet (the clocks disagree, or
/// one moved on while the token was on its way), is renewed at the backend's refusal, and the guest gets its account.
TEST_F(AccountJourney, AnIdentityTokenThatTheServicesCountAsExpiredIsRenewedAtTheRefusal) {
    sandbox.Fail("social_login");
    Launch();
    ASSERT_TRUE(ui.WaitFor("Couldn't sign you in"));
    ui.Tap("OK");
    sandbox.ClearFaults();
    sandbox.AdvanceClock(2 * 60 * 60);
    const UserConfiguration& user = *app.Asset<UserConfiguration>("user");
    ASSERT_TRUE(app.StepUntil([&] { return !user.access_token.empty(); }, 90));
    ExpectActingForTheShownUser();
    app.TakeErrors();
}

/// While the services' clock has moved on past the identity tokens' life and the app's hasn't (the device slept, say),
/// a guest's sign-in to a known e-mail still merges the guest's avatars into that account, and a deletion still
/// deletes the identity user as well as the account.
TEST_F(AccountJourney, TokensThatOnlyTheServicesCountAsExpiredMergeAndDeleteAsOthersDo) {
    constexpr std::int64_t kTwoHours = 2 * 60 * 60;
    const Sandbox::Account known = KnownAccount();
    OpenMainScreen();
    const Sandbox::Account guest = Account();
    sandbox.AdvanceClock(kTwoHours);
    SignIn();
    app.StepSeconds(5);
    EXPECT_EQ(ActedFor(), known.id);
    EXPECT_THAT(AvatarIdsOf(*AccountWithId(sandbox.Accounts(), known.id)), IsSupersetOf(AvatarIdsOf(guest)));

    sandbox.AdvanceClock(kTwoHours);
    ScrollToTheEnd();
    ConfirmDeletion();
    ASSERT_TRUE(ui.WaitFor("Keep your avatars"));
    ASSERT_TRUE(WaitForANewGuest(known.id));
    EXPECT_FALSE(AccountWithId(sandbox.Accounts(), known.id));
    EXPECT_FALSE(IdentityKnows(kEmail));
    app.TakeErrors();
}

/// A deletion whose first answer was lost, and which the backend then turns down for good, is settled as a deletion
/// that fails: the user stays, acted for again, and nothing is left to finish.
TEST_F(AccountJourney, ADeletionTurnedDownForGoodOnItsRetryIsSettled) {
    OpenMainScreen();
    SignIn();
    const std::string member = Account().id;
    app.StepSeconds(3);
    // The deletion and the check after it get no answer; the deletion's retry is turned down.
    sandbox.Fail("/v1/users/me", 503, 2);
    sandbox.Answer("/v1/users/me", {403, R"({"detail":"This account can't be deleted"})"}, 1);
    ConfirmDeletion();
    const std::string journal = app.DataFolder() + "/account_journal.json";
    ASSERT_TRUE(app.StepUntil([&] { return std::filesystem::exists(journal); }));
    ASSERT_TRUE(app.StepUntil([&] { return !std::filesystem::exists(journal) && ActedFor() == member; }, 90));
    EXPECT_TRUE(AccountWithId(sandbox.Accounts(), member));
    EXPECT_TRUE(IdentityKnows(kEmail));
    EXPECT_FALSE(std::filesystem::exists(app.DataFolder() + "/account_journal.json"));
    ExpectActingForTheShownUser();
    app.TakeErrors();
}

/// The same, when the deletion's kept tokens have gone stale by its retry, which asks with renewed ones.
TEST_F(AccountJourney, ADeletionTurnedDownForGoodOnItsRetryWithRenewedTokensIsSettled) {
    OpenMainScreen();
    SignIn();
    const std::string member = Account().id;
    app.StepSeconds(3);
    // The deletion and the check after it get no answer; at the retry both refuse the kept tokens as stale, and, after
    // the exchange for renewed ones has asked who the account is, the deletion with them is turned down.
    sandbox.Fail("/v1/users/me", 503, 2);
    sandbox.Answer("/v1/users/me", {401, R"({"detail":"Not authenticated"})"}, 2);
    sandbox.Answer("/v1/users/me", {200, fmt::format(R"({{"id":"{}","email":"{}"}})", member, kEmail)}, 1);
    sandbox.Answer("/v1/users/me", {403, R"({"detail":"This account can't be deleted"})"}, 1);
    ConfirmDeletion();
    const std::string journal = app.DataFolder() + "/account_journal.json";
    ASSERT_TRUE(app.StepUntil([&] { return std::filesystem::exists(journal); }));
    ASSERT_TRUE(app.StepUntil([&] { return !std::filesystem::exists(journal) && ActedFor() == member; }, 90));
    EXPECT_TRUE(AccountWithId(sandbox.Accounts(), member));
    EXPECT_TRUE(IdentityKnows(kEmail));
    ExpectActingForTheShownUser();
    app.TakeErrors();
}

/// A deletion whose identity step waits is kept beside a sign-in to a known account, and finished.
TEST_F(AccountJourney, ADeletionStillToFinishOutlivesASignInToAKnownAccount) {
    constexpr const char* kOther = "grace@example.org";
    const Sandbox::Account known = KnownAccount(kOther);
    OpenMainScreen();
    SignIn();
    const std::string member = Account().id;
    sandbox.Fail("accounts:delete", 503);
    ConfirmDeletion();
    ASSERT_TRUE(ui.WaitFor("Keep your avatars"));
    ASSERT_TRUE(WaitForANewGuest(member));
    EXPECT_TRUE(IdentityKnows(kEmail));
    const Sandbox::Account guest = Account();

    Submit(kOther, kPassword);
    ASSERT_TRUE(ui.WaitUntilGone("Busy"));
    ASSERT_TRUE(ui.WaitFor("You're signed in"));
    sandbox.ClearFaults();
    app.StepSeconds(5);
    RestartToMainScreen();
    app.StepSeconds(5);

    EXPECT_FALSE(IdentityKnows(kEmail));
    EXPECT_TRUE(IdentityKnows(kOther));
    EXPECT_EQ(ActedFor(), known.id);
    EXPECT_THAT(AvatarIdsOf(*AccountWithId(sandbox.Accounts(), known.id)), IsSupersetOf(AvatarIdsOf(guest)));
    EXPECT_EQ(sandbox.AccountsOfEmails(), std::vector<std::string>{known.id});
    app.TakeErrors();
}

/// A sign-in to the e-mail whose deletion the user confirmed, while its identity user is still to be deleted, finishes
/// that deletion first and opens no account for it, where a scan would be out of reach once the deletion is finished.
/// Had the user waited, the e-mail would have been a new one, and so it is once the deletion is done.
TEST_F(AccountJourney, ASignInToTheEmailOfADeletionStillToFinishOpensNoAccountForIt) {
    OpenMainScreen();
    SignIn();
    const std::string member = Account().id;
    const std::vector<Sandbox::IdentityUser> before = sandbox.IdentityUsers();
    const std::string deletedUser = std::ranges::find(before, kEmail, &Sandbox::IdentityUser::email)->id;
    sandbox.Fail("accounts:delete", 503);
    ConfirmDeletion();
    ASSERT_TRUE(ui.WaitFor("Keep your avatars"));
    ASSERT_TRUE(WaitForANewGuest(member));
    const Sandbox::Account guest = Account();

    // While the deletion can't be finished, neither can the sign-in: the guest stays, avatars and all.
    Submit(kEmail, kPassword);
    ASSERT_TRUE(ui.WaitUntilGone("Busy"));
    ASSERT_TRUE(ui.WaitFor("Couldn't sign you in"));
    ui.Tap("OK");
    EXPECT_FALSE(ui.Sees("You're signed in"));
    EXPECT_THAT(sandbox.AccountsOfEmails(), IsEmpty());
    EXPECT_EQ(ActedFor(), guest.id);
    ExpectActingForTheShownUser();

    // Once it can, the e-mail is a new one, which takes the guest and its avatars.
    sandbox.ClearFaults();
    Submit(kEmail, kPassword);
    ASSERT_TRUE(ui.WaitUntilGone("Busy"));
    ASSERT_TRUE(ui.WaitFor("You're signed in"));
    RestartToMainScreen();
    app.StepSeconds(5);
    EXPECT_EQ(std::ranges::count(sandbox.IdentityUsers(), deletedUser, &Sandbox::IdentityUser::id), 0);
    ASSERT_THAT(sandbox.AccountsOfEmails(), SizeIs(1));
    EXPECT_EQ(ActedFor(), sandbox.AccountsOfEmails().front());
    EXPECT_THAT(AvatarIdsOf(*AccountWithId(sandbox.Accounts(), ActedFor())), IsSupersetOf(AvatarIdsOf(guest)));
    ExpectActingForTheShownUser();
    app.TakeErrors();
}

/// A deletion whose reply and the check after it are both lost says nothing false, and is finished once the backend
/// answers: no fresh account opens under the same e-mail.
TEST_F(AccountJourney, ADeletionWhoseReplyAndCheckAreLostIsFinishedAndNotReportedAsFailed) {
    OpenMainScreen();
    SignIn();
    const std::string member = Account().id;
    // The backend deletes the account, and neither its reply nor the answer to the check after it comes back.
    sandbox.Cut("/v1/users/me", 1);
    sandbox.Fail("/v1/users/me", 503, 1);
    ConfirmDeletion();
    app.StepSeconds(1);
    EXPECT_FALSE(ui.Sees("Couldn't delete your account"));
    ASSERT_TRUE(ui.WaitFor("Keep your avatars"));
    ASSERT_TRUE(WaitForANewGuest(member));
    EXPECT_FALSE(ui.Sees("Couldn't delete your account"));
    EXPECT_FALSE(IdentityKnows(kEmail));

    RestartToMainScreen();
    EXPECT_FALSE(IdentityKnows(kEmail));
    EXPECT_THAT(sandbox.AccountsOfEmails(), IsEmpty());
    ASSERT_THAT(sandbox.Deletions(), SizeIs(1));
    EXPECT_EQ(sandbox.Deletions()[0].Get("caller"), member);
    ExpectActingForTheShownUser();
    app.TakeErrors();
}

/// A deletion asked for again, while the backend's answer to the first one is awaited, says nothing false either.
TEST_F(AccountJourney, ADeletionAskedForAgainWhileTheFirstIsUnansweredSaysNothingFalse) {
    OpenMainScreen();
    SignIn();
    const std::string member = Account().id;
    sandbox.Cut("/v1/users/me", 1);
    sandbox.Fail("/v1/users/me", 503);
    ConfirmDeletion();
    app.StepSeconds(1);
    ASSERT_TRUE(ui.CanTap("Delete account"));
    ConfirmDeletion();
    app.StepSeconds(1);
    EXPECT_FALSE(ui.Sees("Couldn't delete your account"));
    EXPECT_TRUE(IdentityKnows(kEmail));

    sandbox.ClearFaults();
    ASSERT_TRUE(WaitForANewGuest(member));
    EXPECT_FALSE(ui.Sees("Couldn't delete your account"));
    EXPECT_FALSE(IdentityKnows(kEmail));
    ASSERT_THAT(sandbox.Deletions(), SizeIs(1));
    ExpectActingForTheShownUser();
    app.TakeErrors();
}

/// A run ended while the backend deletes the account leaves the deletion on disk, and the next start finishes it.
TEST_F(AccountJourney, ARunEndedDuringTheBackendsDeletionFinishesItAtTheNextStart) {
    OpenMainScreen();
    SignIn();
    const std::string member = Account().id;
    sandbox.Hold("DELETE", "/v1/users/me", 1);
    ConfirmDeletion();
    ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() > 0; }));
    app.Quit();
    // The held deletion goes on, and its reply is lost.
    sandbox.ClearFaults();
    ASSERT_TRUE(WaitInRealTime([&] { return !AccountWithId(sandbox.Accounts(), member); }));

    RestartToMainScreen();
    app.StepSeconds(3);
    EXPECT_FALSE(IdentityKnows(kEmail));
    EXPECT_THAT(sandbox.AccountsOfEmails(), IsEmpty());
    ASSERT_THAT(sandbox.Deletions(), SizeIs(1));
    EXPECT_EQ(sandbox.Deletions()[0].Get("caller"), member);
    ASSERT_TRUE(ShownUser());
    EXPECT_TRUE(ShownUser()->isAnonymous);
    ExpectActingForTheShownUser();
    OpenAccountScreen();
    EXPECT_TRUE(ui.WaitFor("Keep your avatars"));
    app.TakeErrors();
}

/// A deletion confirmed for the guest while its sign-in to a known account is on its way deletes nothing once the
/// sign-in has taken the guest's place: the user it was confirmed for is no longer the one signed in. So it goes when
/// the sign-in lands once the sheet has gone, and when it lands while the sheet slides away after the tap.
class DeletionConfirmedForTheGuest : public AccountJourney, public testing::WithParamInterface<bool> {};

TEST_P(DeletionConfirmedForTheGuest, DeletesNothingOnceASignInHasTakenItsPlace) {
    const bool landsAsTheSheetCloses = GetParam();
    const Sandbox::Account known = KnownAccount();
    OpenMainScreen();
    const Sandbox::Account guest = Account();
    OpenAccountScreen();
    sandbox.Hold("POST", "accounts:signInWithPassword", 1);
    Submit(kEmail, kPassword);
    ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() > 0; }));
    ui.Tap("Navigation/Back");
    app.StepSeconds(1);
    OpenAccountScreen();
    ASSERT_TRUE(ShownUser() && ShownUser()->isAnonymous);
    ScrollToTheEnd();
    ConfirmDeletion();
    if (landsAsTheSheetCloses) {
        sandbox.Release();
        ASSERT_TRUE(app.StepUntil([&] { return ShownUser() && !ShownUser()->isAnonymous; }, 0.25));
    }
    app.StepSeconds(1);
    sandbox.ClearFaults();
    ASSERT_TRUE(app.StepUntil([&] { return app.Logged("so none was deleted"); }));
    app.StepSeconds(3);

    EXPECT_THAT(sandbox.Deletions(), IsEmpty());
    EXPECT_EQ(ActedFor(), known.id);
    EXPECT_THAT(AvatarIdsOf(*AccountWithId(sandbox.Accounts(), known.id)), IsSupersetOf(AvatarIdsOf(guest)));
    app.TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(AccountJourney, DeletionConfirmedForTheGuest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "LandingAsTheSheetCloses" : "LandingOnceTheSheetHasGone";
                         });

/// What an earlier version set aside is taken into the journal once, and finished: here, a deleted account's user.
TEST_F(AccountJourney, ADeletionThatAnEarlierVersionSetAsideIsFinished) {
    OpenMainScreen();
    SignIn();
    const std::string token = app.Asset<UserConfiguration>("user")->access_token;
    app.Quit();
    ASSERT_EQ(sandbox.Send("DELETE", "/v1/users/me", "", {{"Authorization", "Bearer " + token}}).status, 200);
    Value aside = Json::Parse(ReadText(app.DataFolder() + "/identity.json"));
    aside.Set("step", "delete");
    WriteFile(app.DataFolder() + "/identity.json.aside", Json::Write(aside));

    RestartToMainScreen();
    EXPECT_FALSE(IdentityKnows(kEmail));
    EXPECT_FALSE(std::filesystem::exists(app.DataFolder() + "/identity.json.aside"));
    EXPECT_FALSE(std::filesystem::exists(app.DataFolder() + "/account_journal.json"));
    ASSERT_TRUE(ShownUser());
    EXPECT_TRUE(ShownUser()->isAnonymous);
    ExpectActingForTheShownUser();
}

TEST_F(AccountJourney, AGuestThatNeverReachedTheBackendSignsInToAKnownAccount) {
    const Sandbox::Account known = sandbox.AddAccount(kEmail, kPassword);
    sandbox.Fail("social_login");
    Launch();
    ASSERT_TRUE(ui.WaitFor("Couldn't sign you in"));
    ui.Tap("OK");
    EXPECT_EQ(ActedFor(), "");
    sandbox.ClearFaults();

    OpenAccountScreen();
    Submit(kEmail, kPassword);
    ASSERT_TRUE(ui.WaitUntilGone("Busy"));
    EXPECT_FALSE(ui.Sees("Couldn't sign you in"));
    ASSERT_TRUE(ui.WaitFor("You're signed in"));
    EXPECT_EQ(ActedFor(), known.id);
    ui.Tap("Navigation/Back");
    WaitForAvatar();
    EXPECT_THAT(ListedAvatars(), IsSupersetOf(AvatarIdsOf(known)));
    EXPECT_THAT(app.TakeErrors(), testing::Contains(HasSubstr("Couldn't log in JWT")));
}

TEST_F(AccountJourney, ADeletionTouchesNoOtherAccountThanTheOneConfirmedWhenASignInEndsMeanwhile) {
    const Sandbox::Account known = sandbox.AddAccount(kEmail, kPassword);
    OpenMainScreen();
    const Sandbox::Account guest = Account();
    OpenAccountScreen();
    // The guest's deletion is on its way while the guest signs in to the known account.
    sandbox.Hold("DELETE", "/v1/users/me", 1);
    ScrollToTheEnd();
    ConfirmDeletion();
    ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() == 1; }));
    sandbox.Hold("POST", "social_login", 1);
    ui.DragFrom({8, 600}, {0, -500});
    app.StepSeconds(1);
    Submit(kEmail, kPassword);
    ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() == 2; }));
    sandbox.ClearFaults();
    app.StepSeconds(10);

    for (const Sandbox::Record& deletion : sandbox.Deletions()) EXPECT_EQ(deletion.Get("caller"), guest.id);
    EXPECT_TRUE(IdentityKnows(kEmail));
    EXPECT_TRUE(AccountWithId(sandbox.Accounts(), known.id));
    EXPECT_EQ(sandbox.AccountsOfEmails(), std::vector<std::string>{known.id});
    EXPECT_EQ(ActedFor(), known.id);
    app.TakeErrors();
}

TEST_F(AccountJourney, ADeletionWhoseReplyIsLostOrWhoseSignInIsKeptSaysWhatBecameOfTheAccount) {
    const Sandbox::Reply tooOld{400, R"({"error":{"code":400,"message":"CREDENTIAL_TOO_OLD_LOGIN_AGAIN"}})"};
    const std::vector<std::function<void()>> faults = {
        [&] { sandbox.Cut("/v1/users/me", 1); },
        [&] { sandbox.Cut("accounts:delete", 1); },
        [&] { sandbox.Answer("accounts:delete", tooOld, 1); },
    };
    OpenMainScreen();
    OpenAccountScreen();
    for (std::size_t i = 0; i < faults.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string email = fmt::format("ada{}@example.org", i);
        Submit(email, kPassword);
        ASSERT_TRUE(ui.WaitUntilGone("Busy"));
        ASSERT_TRUE(ui.WaitFor("You're signed in"));
        const std::string member = ActedFor();
        ASSERT_FALSE(member.empty());

        faults[i]();
        ConfirmDeletion();
        ASSERT_TRUE(ui.WaitFor("Keep your avatars"));
        ASSERT_TRUE(WaitForANewGuest(member));
        EXPECT_FALSE(ActedFor().empty());
        EXPECT_FALSE(ui.Sees("Couldn't delete your account"));
        EXPECT_FALSE(AccountWithId(sandbox.Accounts(), member));
        // A lost reply is made good by a later try; a refusal for good keeps only the way of signing in.
        app.StepSeconds(5);
        EXPECT_EQ(IdentityKnows(email), i == 2);
    }
    app.TakeErrors();
}

/// A 200 that is no reply of the backend's (a gateway's page, an empty body, `null`) tells nothing of a deletion: the
/// check after it decides, and only the account's own record there means that the account is still there.
TEST_F(AccountJourney, ADeletionAnsweredWithAReplyThatCantBeReadIsDecidedByTheCheckAfterIt) {
    const Sandbox::Reply page{200, "<html><body>Bad gateway</body></html>"};
    struct Case {
        std::function<void()> fault;
        bool deleted;
    };
    const std::vector<Case> cases = {
        {[&] { sandbox.Answer("/v1/users/me", page, 1); }, false},
        {[&] { sandbox.Answer("/v1/users/me", {200, ""}, 1); }, false},
        {[&] { sandbox.Answer("/v1/users/me", {200, "null"}, 1); }, false},
        // The backend's own answer, but from something else: the backend still has the account, as the check tells.
        {[&] { sandbox.Answer("/v1/users/me", {200, "{}"}, 1); }, false},
        // The backend deletes, its reply is lost, and the check is answered with a page.
        {[&] {
             sandbox.Cut("/v1/users/me", 1);
             sandbox.Answer("/v1/users/me", page, 1);
         },
         true},
        // The backend doesn't delete, and a gateway answers the check with a 404 page of its own, which is no "no such
        // account" of the backend's: the deletion is finished later.
        {[&] {
             sandbox.Fail("/v1/users/me", 503, 1);
             sandbox.Answer("/v1/users/me", {404, "<html><body>Not found</body></html>"}, 1);
         },
         true},
    };
    OpenMainScreen();
    OpenAccountScreen();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string email = fmt::format("ada{}@example.org", i);
        Submit(email, kPassword);
        ASSERT_TRUE(ui.WaitUntilGone("Busy"));
        ASSERT_TRUE(ui.WaitFor("You're signed in"));
        const std::string member = ActedFor();
        ASSERT_FALSE(member.empty());

        cases[i].fault();
        ConfirmDeletion();
        if (cases[i].deleted) {
            ASSERT_TRUE(ui.WaitFor("Keep your avatars"));
            ASSERT_TRUE(WaitForANewGuest(member));
            EXPECT_FALSE(ui.Sees("Couldn't delete your account"));
            EXPECT_FALSE(AccountWithId(sandbox.Accounts(), member));
            app.StepSeconds(5);
            EXPECT_FALSE(IdentityKnows(email));
        } else {
            // Nothing was deleted, and the user stays signed in to that account.
            ASSERT_TRUE(ui.WaitFor("Couldn't delete your account"));
            EXPECT_TRUE(AccountWithId(sandbox.Accounts(), member));
            EXPECT_TRUE(IdentityKnows(email));
            ui.Tap("OK");
            app.StepSeconds(1);
            EXPECT_EQ(ActedFor(), member);
            ExpectActingForTheShownUser();
            ConfirmDeletion();
            ASSERT_TRUE(ui.WaitFor("Keep your avatars"));
            ASSERT_TRUE(WaitForANewGuest(member));
        }
        ExpectActingForTheShownUser();
    }
    app.TakeErrors();
}

/// A key that the backend didn't hand out is never copied, and nothing says that it was.
TEST_F(AccountJourney, AnAccountKeyReplyThatCantBeReadCopiesNothing) {
    auto& clipboard = Provide<Clipboard>(std::make_unique<Testing::ScriptedClipboard>());
    OpenMainScreen();
    OpenAccountScreen();
    ScrollToTheEnd();
    for (const char* body : {"<html><body>Bad gateway</body></html>", "null", "", "{}"}) {
        SCOPED_TRACE(body);
        sandbox.Answer("gen_const_token", {200, body}, 1);
        ui.Tap("Copy account key");
        app.StepSeconds(1);
        EXPECT_EQ(clipboard.Text(), "");
        EXPECT_FALSE(ui.Sees("Copied"));
    }
    ui.Tap("Copy account key");
    ASSERT_TRUE(app.StepUntil([&] { return !clipboard.Text().empty(); }));
    EXPECT_EQ(sandbox.Send("GET", "/v1/users/me", "", {{"Authorization", "Bearer " + clipboard.Text()}}).status, 200);
}

TEST_F(AccountJourney, TheFormRefusesBadInputAndReportsFailures) {
    sandbox.AddAccount(kEmail, kPassword);
    OpenMainScreen();
    const std::string guest = Account().id;
    OpenAccountScreen();
    ASSERT_TRUE(ui.WaitFor("Continue with Google"));
    ui.Screenshot("sign-in");
    ui.Tap("terms");
    EXPECT_TRUE(ui.WaitFor("Scan only yourself"));
    ui.Tap("Done");

    ui.Tap("Continue");
    EXPECT_TRUE(ui.WaitFor("Enter your Email"));
    Submit("ada@example", kPassword);
    app.StepSeconds(0.5);
    EXPECT_THAT(sandbox.Requests("createAuthUri"), IsEmpty());

    Submit(kEmail, "wrong-password");
    ASSERT_TRUE(ui.WaitFor("Couldn't sign you in"));
    // The user's slip, which no crash report tells of.
    EXPECT_THAT(app.TakeErrors(), IsEmpty());
    EXPECT_TRUE(app.Logged("INVALID_PASSWORD"));
    app.StepSeconds(1);
    EXPECT_THAT(sandbox.CrashReports(), IsEmpty());
    ui.Tap("OK");
    EXPECT_FALSE(ui.Sees("Busy"));

    ui.Tap("Continue with Apple");
    ASSERT_TRUE(ui.WaitFor("Couldn't sign you in"));
    EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr("AppleSignIn is obsolete")));
    EXPECT_EQ(Account().id, guest);
}

TEST_F(AccountJourney, CopiesTheIdAndTheKeySendsFeedbackAndShowsTheTerms) {
    auto& clipboard = Provide<Clipboard>(std::make_unique<Testing::ScriptedClipboard>());
    OpenMainScreen();
    OpenAccountScreen();
    ScrollToTheEnd();
    ui.Tap("Copy user ID");
    const std::string userId = clipboard.Text();
    EXPECT_TRUE(ui.WaitFor("Copied"));
    ui.Screenshot("account-copied");

    ui.Tap("Copy account key");
    ASSERT_TRUE(app.StepUntil([&] { return clipboard.Text() != userId; }));
    EXPECT_EQ(sandbox.Send("GET", "/v1/users/me", "", {{"Authorization", "Bearer " + clipboard.Text()}}).status, 200);

    for (const char* answer : {"Cancel", "Send"}) {
        ui.Tap("Contact us");
        ui.Tap(answer);
        app.StepSeconds(1);
    }
    ASSERT_TRUE(app.StepUntil([&] { return !sandbox.Feedback().empty(); }));
    ASSERT_THAT(sandbox.Feedback(), SizeIs(1));
    EXPECT_EQ(sandbox.Feedback()[0].Get("name"), "user_feedback #prod");
    EXPECT_EQ(sandbox.Feedback()[0].Get("email"), userId + "@" + sandbox.Settings().at("feedback.emailDomain"));

    ui.Tap("Privacy policy");
    EXPECT_TRUE(ui.WaitFor("The videos of a scan are uploaded"));
}

TEST_F(AccountJourney, TheHelpLineOpensAMailToTheTeamAndTheStoreIsNamedAsOnAndroid) {
    auto& opener =
        static_cast<Testing::ScriptedUrlOpener&>(Provide<UrlOpener>(std::make_unique<Testing::ScriptedUrlOpener>()));
    OpenMainScreen();
    OpenAccountScreen();
    ScrollToTheEnd();
    EXPECT_TRUE(ui.Sees("Rate Mirrorling on Google Play"));
    EXPECT_FALSE(ui.Sees("App Store"));
    ui.Screenshot("account-help");

    ui.Tap("support@mirrorling.example");
    EXPECT_THAT(opener.opened, ElementsAre("mailto:support@mirrorling.example?subject=My%20Mirrorling%20account"));
}

TEST_F(AccountJourney, AStartWithoutAConnectionStillReachesTheMainScreen) {
    OpenMainScreen();
    sandbox.Stop();
    app.Restart();
    Launch();
    app.Step();
    EXPECT_TRUE(ui.WaitUntilGone("StartUp"));
    app.StepSeconds(2);
    ui.Screenshot("offline");
    EXPECT_TRUE(ui.CanTap("Chrome/Account"));
    EXPECT_THAT(app.TakeErrors(), testing::Contains(HasSubstr("Identity service")));
}

TEST_F(AccountJourney, ASignInThatEndsAsThePageIsLeftLeavesItClosed) {
    OpenMainScreen();
    OpenAccountScreen();
    // The sign-up's last request.
    sandbox.ForgetRequests();
    sandbox.Hold("GET", "/v1/users/me", 1);
    Submit("new@example.org", kPassword);
    ASSERT_TRUE(app.StepUntil([&] { return sandbox.StalledRequests() > 0; }));
    sandbox.ClearFaults();
    // The reply is in before the frame in which the page is left, and the sign-in ends in that frame.
    const auto answered = [&] {
        const std::vector<Sandbox::Request> asked = sandbox.Requests("/v1/users/me");
        return !asked.empty() && asked.back().status == 200;
    };
    while (!answered()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ui.Back();
    app.StepSeconds(2);
    ui.Screenshot("account-left-as-signed-in");
    EXPECT_FALSE(ui.Sees("AccountPage"));
    EXPECT_TRUE(ui.CanTap("Chrome/Account"));
}

}  // namespace
}  // namespace Mirrorling
