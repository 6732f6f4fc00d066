// Every account step against every second action and every end of its requests. Each operation is run once on a good
// network to list the account requests that it really sends; then each of them is held in turn, something else is done
// while it is held, and it is let go in one of the ways a request can end. After each case the app settles on a good
// network and starts again, and the sandbox's records are held against what must always be true.
//
// One ctest test per operation, clock and second action, so that they run side by side. For the whole table in one
// process: build/release/bin/journeys_tests --gtest_filter='*/AccountTable.*'

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "backend/account/user_configuration.h"
#include "core/json.h"
#include "core/text.h"
#include "core/worker.h"
#include "framework/events/channels.h"
#include "platform/identity/identity_user.h"
#include "support/journey.h"

namespace Mirrorling {
namespace {

constexpr const char* kPassword = "correct-horse";
constexpr const char* kMember = "ada@example.org";    // a known account with avatars
constexpr const char* kOther = "bob@example.org";     // another known account
constexpr const char* kNewcomer = "new@example.org";  // nobody has signed up with it
/// Past the life of every token that the services hand out.
constexpr std::int64_t kPastTheTokensLife = 31 * 24 * 3600;
constexpr double kSettleSeconds = 60;
constexpr double kFrameSeconds = 0.05;
constexpr double kEasyFrameSeconds = 0.25;
/// How long a second action waits for what it taps: the screen either offers it soon or refuses it.
constexpr double kOfferSeconds = 2;

enum class Operation { SignUp, SignInMerging, SignInUnreached, LogOut, Deletion, Start };
enum class Meanwhile { Nothing, BackAndReopen, LogOut, SignInToTheOther, SignInAgain, Delete, EndTheRun };
enum class End { Answered, Failed, ReplyLost, EndedBefore, EndedAfter };

constexpr Operation kOperations[] = {Operation::SignUp, Operation::SignInMerging, Operation::SignInUnreached,
                                     Operation::LogOut, Operation::Deletion,      Operation::Start};
constexpr Meanwhile kMeanwhiles[] = {Meanwhile::Nothing,          Meanwhile::BackAndReopen, Meanwhile::LogOut,
                                     Meanwhile::SignInToTheOther, Meanwhile::SignInAgain,   Meanwhile::Delete,
                                     Meanwhile::EndTheRun};
constexpr End kEnds[] = {End::Answered, End::Failed, End::ReplyLost, End::EndedBefore, End::EndedAfter};

const char* NameOf(Operation operation) {
    switch (operation) {
        case Operation::SignUp: return "sign-up with a new e-mail";
        case Operation::SignInMerging: return "sign-in to a known e-mail by a guest with avatars";
        case Operation::SignInUnreached: return "sign-in by a guest that never reached the backend";
        case Operation::LogOut: return "log-out";
        case Operation::Deletion: return "deletion";
        case Operation::Start: return "the start";
    }
    return "?";
}

const char* NameOf(Meanwhile meanwhile) {
    switch (meanwhile) {
        case Meanwhile::Nothing: return "nothing";
        case Meanwhile::BackAndReopen: return "Back and reopen the page";
        case Meanwhile::LogOut: return "log out";
        case Meanwhile::SignInToTheOther: return "sign in to the other e-mail";
        case Meanwhile::SignInAgain: return "sign in to the step's own e-mail again";
        case Meanwhile::Delete: return "delete";
        case Meanwhile::EndTheRun: return "end the run";
    }
    return "?";
}

const char* NameOf(End end) {
    switch (end) {
        case End::Answered: return "answered";
        case End::Failed: return "failed with a 503";
        case End::ReplyLost: return "processed, its reply lost";
        case End::EndedBefore: return "the run ended before the backend processed it";
        case End::EndedAfter: return "the run ended after";
    }
    return "?";
}

/// The `skip`-th (from 0) request of that method to that path, of those that one operation sends.
struct HeldRequest {
    std::string method;
    std::string path;
    int skip = 0;

    std::string Name() const { return fmt::format("{} {}{}", method, path, skip ? fmt::format(" #{}", skip + 1) : ""); }
};

double SecondsSince(std::chrono::steady_clock::time_point moment) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - moment).count();
}

std::string PathOf(const std::string& target) {
    return target.substr(0, target.find('?'));
}

/// The requests that change or ask who the app acts for: the identity service's and the backend's account requests.
bool IsAccountRequest(const std::string& target) {
    return target.starts_with("/identity/") || target.starts_with("/v1/users/");
}

std::vector<std::string> JsonTexts(const std::string& json) {
    std::vector<std::string> texts;
    const Value list = Json::Parse(json);
    for (const Value& item : list.Items()) texts.push_back(item.AsText());
    return texts;
}

bool SharesAny(const std::vector<std::string>& some, const std::set<std::string>& others) {
    return std::ranges::any_of(some, [&](const std::string& one) { return others.contains(one); });
}

struct Table {
    Operation operation;
    bool expired;
    Meanwhile meanwhile;

    std::string Name() const {
        static const char* const operations[] = {"SignUp", "SignInMerging", "SignInUnreached",
                                                 "LogOut", "Deletion",      "Start"};
        static const char* const meanwhiles[] = {"Nothing",     "BackAndReopen", "LogOut",   "SignInToTheOther",
                                                 "SignInAgain", "Delete",        "EndTheRun"};
        return fmt::format("{}{}_{}", operations[static_cast<int>(operation)], expired ? "Expired" : "",
                           meanwhiles[static_cast<int>(meanwhile)]);
    }
};

void PrintTo(const Table& table, std::ostream* stream) {
    *stream << table.Name();
}

/// Across the tests of one process, for the whole table's figures.
struct Totals {
    int cases = 0, failed = 0, notApplicable = 0;
};
Totals& TheTotals() {
    static Totals totals;
    return totals;
}

class TotalsPrinter : public testing::Environment {
public:
    void TearDown() override {
        const Totals& totals = TheTotals();
        if (totals.cases == 0) return;
        fmt::print("The account table: {} cases ran, {} failed, {} didn't apply\n", totals.cases, totals.failed,
                   totals.notApplicable);
    }
};
[[maybe_unused]] testing::Environment* const kTotalsPrinter = testing::AddGlobalTestEnvironment(new TotalsPrinter);

/// One case: a fresh sandbox and app, the operation with one of its requests held, the second action, the end.
class AccountCase : public WholeApp {
public:
    AccountCase(Operation operation, bool expired) : _operation(operation), _expired(expired) {
        sandbox.AddAccount(kMember, kPassword);
        sandbox.AddAccount(kOther, kPassword);
        // Longer frames make the many cases cheaper; the account's waits are seconds long.
        app.SetFrameSeconds(kFrameSeconds);
    }

    ~AccountCase() {
        if (_running) app.TakeErrors();
    }

    /// The account requests that the operation sends, in the order in which they were answered.
    std::vector<HeldRequest> DryRun() {
        Prepare();
        sandbox.ForgetRequests();
        Perform();
        Settle();
        std::vector<HeldRequest> requests;
        std::map<std::string, int> seen;
        for (const Sandbox::Request& request : sandbox.Requests()) {
            if (!IsAccountRequest(request.target)) continue;
            const std::string path = PathOf(request.target);
            requests.push_back({request.method, path, seen[request.method + " " + path]++});
        }
        return requests;
    }

    /// Runs the case and gives the broken invariants, each with what broke it; or one "n/a" line.
    std::vector<std::string> Run(const HeldRequest& held, Meanwhile meanwhile, End end) {
        Prepare();
        sandbox.Hold(held.method, held.path, 1, held.skip);
        const std::size_t answeredBefore = Answered(held);
        Perform();
        const bool wasHeld = app.StepUntil([&] { return sandbox.StalledRequests() > 0; }, 30);
        if (!wasHeld) _notes.push_back("n/a: the request wasn't sent this time");
        if (wasHeld) Do(meanwhile);
        if (wasHeld) Finish(held, end, answeredBefore);
        Settle();
        StartAgain();
        return Check();
    }

    std::vector<std::string> notes() const { return _notes; }

private:
    // The steps.

    void Prepare() {
        switch (_operation) {
            case Operation::SignUp:
            case Operation::SignInMerging:
                OpenMainScreen();
                OpenAccountPage();
                if (_expired) MoveTheClocksPastTheTokensLife();
                break;
            case Operation::SignInUnreached:
                sandbox.Fail("social_login");
                Launch();
                if (!ui.WaitFor("Couldn't sign you in")) throw std::runtime_error("The guest reached the backend");
                ui.Tap("OK");
                OpenAccountPage();
                if (_expired) MoveTheClocksPastTheTokensLife();
                break;
            case Operation::LogOut:
            case Operation::Deletion:
            case Operation::Start:
                OpenMainScreen();
                OpenAccountPage();
                SubmitTheForm(kMember);
                if (!ui.WaitUntilGone("Busy") || !ui.WaitFor("You're signed in")) {
                    throw std::runtime_error("The member's sign-in didn't end");
                }
                // The app's clock, moved on, stays so in the run that the start begins.
                if (_expired) MoveTheClocksPastTheTokensLife();
                if (_operation == Operation::Start) Quit();
                break;
        }
        _running = _operation != Operation::Start;
        NoteWhatIsThere();
        // The guest that never reached the backend meets no fault from here on, as when the network has come back.
        if (_operation == Operation::SignInUnreached) sandbox.ClearFaults();
    }

    void Perform() {
        switch (_operation) {
            case Operation::SignUp: SubmitTheForm(kNewcomer); break;
            case Operation::SignInMerging:
            case Operation::SignInUnreached: SubmitTheForm(kMember); break;
            case Operation::LogOut: LogOut(); break;
            case Operation::Deletion: ConfirmDeletion(); break;
            case Operation::Start:
                app.Restart();
                Launch();
                _running = true;
                break;
        }
    }

    /// A second action that the screen doesn't offer is noted, as the app's way of refusing it.
    void Do(Meanwhile meanwhile) {
        try {
            switch (meanwhile) {
                case Meanwhile::Nothing: app.StepSeconds(1); break;
                case Meanwhile::BackAndReopen:
                    ui.Back();
                    app.StepSeconds(1);
                    OpenAccountPage();
                    break;
                case Meanwhile::LogOut:
                    if (!OfferedOnThePage("Log out")) return Refused("log out");
                    LogOut();
                    break;
                case Meanwhile::SignInToTheOther:
                    if (!OfferedOnThePage("Continue")) return Refused("sign in");
                    SubmitTheForm(kOther);
                    break;
                case Meanwhile::SignInAgain:
                    // The e-mail that the step signs up, signs in to, logs out or deletes.
                    if (!OfferedOnThePage("Continue")) return Refused("sign in");
                    SubmitTheForm(_operation == Operation::SignUp ? kNewcomer : kMember);
                    break;
                case Meanwhile::Delete:
                    if (!OfferedOnThePage("Delete account")) return Refused("delete");
                    ConfirmDeletion();
                    break;
                case Meanwhile::EndTheRun: Quit(); return;
            }
            app.StepSeconds(1);
        } catch (const std::runtime_error& error) {
            Refused(Split(error.what(), "\n").at(0));
        }
    }

    void Finish(const HeldRequest& held, End end, std::size_t answeredBefore) {
        switch (end) {
            case End::Answered: sandbox.Release(); break;
            case End::Failed: sandbox.Release(Sandbox::Ending::Answered, {503, R"({"detail":"Told to fail"})"}); break;
            case End::ReplyLost: sandbox.Release(Sandbox::Ending::Cut); break;
            case End::EndedBefore:
                // The sandbox drops the request that it holds, which so never takes effect.
                Quit();
                sandbox.Restart();
                break;
            case End::EndedAfter:
                Quit();
                sandbox.Release();
                WaitUntil([&] { return Answered(held) > answeredBefore; });
                break;
        }
    }

    /// On a good network, until nothing is under way.
    void Settle() {
        sandbox.ClearFaults();
        if (!_running) return;
        const auto busy = [&] { return app.Find("Busy") && app.Find("Busy")->IsActiveInHierarchy(); };
        (void)WaitAtEase([&] { return !OutsideWork::Any() && !busy(); }, kSettleSeconds);
        (void)WaitAtEase([] { return false; }, 5);
    }

    /// Nobody touches the screen meanwhile, so frames may be longer: the retries' timers come sooner in real time.
    bool WaitAtEase(const std::function<bool()>& condition, double seconds) {
        app.SetFrameSeconds(kEasyFrameSeconds);
        const bool held = app.StepUntil(condition, seconds);
        app.SetFrameSeconds(kFrameSeconds);
        return held;
    }

    /// A new run, which has the account once a retry has reached it.
    void StartAgain() {
        Quit();
        app.Restart();
        Launch();
        _running = true;
        const UserConfiguration& user = *app.Asset<UserConfiguration>("user");
        (void)WaitAtEase([&] { return !user.access_token.empty() && !OutsideWork::Any(); }, kSettleSeconds);
        Settle();
    }

    // The checks.

    std::vector<std::string> Check() {
        std::vector<std::string> broken;
        const UserConfiguration& user = *app.Asset<UserConfiguration>("user");
        const std::shared_ptr<const IdentityUser> shown = ShownUser();
        const std::string acting = sandbox.AccountOfToken(user.access_token);
        const std::string showing = shown ? sandbox.AccountOfIdentityUser(shown->userId) : "";
        const std::string who = !shown ? "nobody" : shown->isAnonymous ? "a guest" : shown->email;
        const std::vector<Sandbox::Account> accounts = sandbox.Accounts();
        // A guest's account has no e-mail, and a member's has the member's.
        const auto actingAccount = std::ranges::find(accounts, acting, &Sandbox::Account::id);
        const std::string actingEmail = actingAccount == accounts.end() ? "" : actingAccount->email;
        if (acting.empty() || acting != showing || (shown && actingEmail != (shown->isAnonymous ? "" : shown->email))) {
            broken.push_back(fmt::format(
                "the tokens name the account of the identity user shown: they name {} (of "
                "\"{}\"), and the page shows {} of {}",
                acting.empty() ? "no account" : acting, actingEmail, who, showing.empty() ? "no account" : showing));
        }

        const std::vector<Sandbox::IdentityUser> identityUsers = sandbox.IdentityUsers();
        const std::vector<Sandbox::Record> deletions = sandbox.Deletions();
        std::set<std::string> deletedAsAsked;
        for (const Sandbox::Record& deletion : deletions) {
            if (!SharesAny(JsonTexts(deletion.Get("callerLogins")), _confirmed)) continue;
            for (const std::string& id : JsonTexts(deletion.Get("avatarIds"))) deletedAsAsked.insert(id);
        }
        // A sample person that a merge didn't hand over, because the account it joined has that person already.
        for (const Sandbox::Record& merge : sandbox.Merges()) {
            for (const std::string& id : JsonTexts(merge.Get("dropped"))) deletedAsAsked.insert(id);
        }

        std::set<std::string> reachable{acting, showing};
        for (const std::string& id : sandbox.AccountsOfEmails()) reachable.insert(id);
        std::set<std::string> avatars;
        for (const Sandbox::Account& account : accounts) {
            for (const Sandbox::Avatar& avatar : account.avatars) avatars.insert(avatar.id);
            if (account.avatars.empty() || reachable.contains(account.id)) continue;
            broken.push_back(
                fmt::format("every avatar is in an account within reach: avatar {} is in account {}{}, "
                            "which neither the app nor an e-mail reaches",
                            account.avatars.front().id, account.id,
                            account.id == _actingBefore ? " (the app's before the step)" : ""));
        }
        for (const std::string& id : _avatarsBefore) {
            if (avatars.contains(id) || deletedAsAsked.contains(id)) continue;
            broken.push_back(
                fmt::format("every avatar is in an account within reach: avatar {} is gone, and no "
                            "deletion that the user confirmed took it",
                            id));
            break;
        }

        for (std::size_t i = _deletionsBefore; i < deletions.size(); ++i) {
            const std::vector<std::string> logins = JsonTexts(deletions[i].Get("callerLogins"));
            if (SharesAny(logins, _confirmed)) continue;
            broken.push_back(
                fmt::format("only the account shown when the user confirmed is deleted: account {} "
                            "(signed in to as {}) was deleted",
                            deletions[i].Get("caller"), Join(logins, ", ")));
        }
        for (const Sandbox::IdentityUser& before : _identityUsersBefore) {
            if (before.email.empty() || _confirmed.contains("firebase:" + before.id)) continue;
            if (std::ranges::count(identityUsers, before.id, &Sandbox::IdentityUser::id) == 0) {
                broken.push_back(
                    fmt::format("only the account shown when the user confirmed is deleted: the identity "
                                "user of {} was deleted",
                                before.email));
            }
        }

        // The logins of the e-mails that the user signed in to, before the case or in it.
        std::set<std::string> signedInTo;
        for (const std::vector<Sandbox::IdentityUser>* users : {&std::as_const(_identityUsersBefore), &identityUsers}) {
            for (const Sandbox::IdentityUser& identityUser : *users) {
                if (_emailsSignedInTo.contains(identityUser.email)) signedInTo.insert("firebase:" + identityUser.id);
            }
        }
        const std::vector<Sandbox::Record> merges = sandbox.Merges();
        for (std::size_t i = _mergesBefore; i < merges.size(); ++i) {
            if (SharesAny(JsonTexts(merges[i].Get("targetLogins")), signedInTo)) continue;
            broken.push_back(
                fmt::format("no account is merged into one the user didn't sign in to: account {} was "
                            "merged into account {} (signed in to as {})",
                            merges[i].Get("source"), merges[i].Get("target"),
                            Join(JsonTexts(merges[i].Get("targetLogins")), ", ")));
        }

        // What was left to finish has been finished: one more start finds nothing to do, and acts for the same account.
        sandbox.ForgetRequests();
        StartAgain();
        std::vector<std::string> finishing;
        for (const Sandbox::Request& request : sandbox.Requests()) {
            const std::string path = PathOf(request.target);
            const bool changes = path.starts_with("/v1/users/move") || request.method == "DELETE" ||
                                 path.ends_with("accounts:delete") || path.ends_with("accounts:signUp");
            if (IsAccountRequest(path) && changes) finishing.push_back(request.method + " " + path);
        }
        const std::string actingNext = sandbox.AccountOfToken(app.Asset<UserConfiguration>("user")->access_token);
        // The files in which a step waits for its end; both are gone once nothing waits.
        std::vector<std::string> left;
        for (const char* file : {"identity.json.aside", "account_journal.json"}) {
            if (std::filesystem::exists(app.DataFolder() + "/" + file)) left.push_back(file);
        }
        if (!finishing.empty() || actingNext != acting || !left.empty()) {
            broken.push_back(
                fmt::format("nothing is left on disk that can't be finished: the start after the settled one {}{}{}",
                            finishing.empty() ? "" : "sent " + Join(finishing, ", ") + ", ",
                            left.empty() ? "" : "still has " + Join(left, " and ") + ", ",
                            actingNext == acting ? "acts for the same account"
                                                 : "acts for " + (actingNext.empty() ? "nobody" : actingNext)));
        }
        return broken;
    }

    void NoteWhatIsThere() {
        _actingBefore = _running ? sandbox.AccountOfToken(app.Asset<UserConfiguration>("user")->access_token) : "";
        _avatarsBefore.clear();
        for (const Sandbox::Account& account : sandbox.Accounts()) {
            for (const Sandbox::Avatar& avatar : account.avatars) _avatarsBefore.insert(avatar.id);
        }
        _identityUsersBefore = sandbox.IdentityUsers();
        _deletionsBefore = sandbox.Deletions().size();
        _mergesBefore = sandbox.Merges().size();
        _confirmed.clear();
    }

    // The user's actions.

    /// Whether a finger reaches it within a short while. By frames, since a held request would make a wait of the
    /// app's last until the request ends.
    bool Offers(std::string_view target) {
        for (double waited = 0; waited < kOfferSeconds; waited += kFrameSeconds) {
            if (ui.CanTap(target)) return true;
            app.Step();
        }
        return ui.CanTap(target);
    }

    /// On the account page, or else on the page opened again, as a person would look for it.
    bool OfferedOnThePage(std::string_view target) {
        const auto offered = [&] {
            if (Offers(target)) return true;
            if (target != "Delete account") return false;
            ScrollToTheEnd();
            return Offers(target);
        };
        OpenAccountPage();
        if (offered()) return true;
        ui.Back();
        app.StepSeconds(1);
        OpenAccountPage();
        return offered();
    }

    void ScrollToTheEnd() {
        ui.DragFrom({8, 100}, {0, 500});
        app.StepSeconds(1);
    }

    void OpenAccountPage() {
        if (ui.CanTap("AccountPage")) return;
        if (!Offers("Chrome/Account")) throw std::runtime_error("The account button is out of reach");
        ui.Tap("Chrome/Account");
        if (!ui.WaitFor("AccountPage")) throw std::runtime_error("The account page didn't open");
        app.StepSeconds(0.5);
    }

    void SubmitTheForm(const std::string& email) {
        ui.Fill("Email", email);
        ui.Fill("Password", kPassword);
        ui.Tap("Continue");
        _emailsSignedInTo.insert(email);
    }

    void LogOut() {
        ui.Tap("Log out");
        ui.Tap("Yes, log out");
    }

    void ConfirmDeletion() {
        if (!ui.CanTap("Delete account")) ScrollToTheEnd();
        ui.Tap("Delete account");
        if (!ui.WaitFor("Delete your account?")) throw std::runtime_error("No confirmation was asked for");
        app.StepSeconds(0.5);
        if (const auto shown = ShownUser()) _confirmed.insert("firebase:" + shown->userId);
        ui.Tap("Delete");
    }

    void Quit() {
        if (!_running) return;
        app.TakeErrors();
        app.Quit();
        _running = false;
    }

    /// As if the app had been left open that long. The app's clock stays moved on in the runs after this one.
    void MoveTheClocksPastTheTokensLife() { MoveClocksOn(kPastTheTokensLife); }

    void Refused(const std::string& what) { _notes.push_back("refused: " + what); }

    std::shared_ptr<const IdentityUser> ShownUser() const {
        return app.Asset<AuthUserObjectEvent>("backendEvents/authUser")->Last();
    }

    std::size_t Answered(const HeldRequest& held) const {
        return std::ranges::count_if(sandbox.Requests(held.path), [&](const Sandbox::Request& request) {
            return request.method == held.method && PathOf(request.target) == held.path;
        });
    }

    /// In real time, while no app runs.
    void WaitUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("The held request never ended");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    const Operation _operation;
    const bool _expired;
    bool _running = false;
    std::vector<std::string> _notes;
    std::string _actingBefore;  // the account that the app acted for before the step, when it ran
    std::set<std::string> _avatarsBefore;
    std::vector<Sandbox::IdentityUser> _identityUsersBefore;
    std::size_t _deletionsBefore = 0, _mergesBefore = 0;
    std::set<std::string> _confirmed;  // the logins shown when the user confirmed a deletion
    std::set<std::string> _emailsSignedInTo;
};

class AccountTable : public testing::TestWithParam<Table> {};

TEST_P(AccountTable, NoInterleavingActsForMergesIntoOrDeletesAnotherAccount) {
    const Table table = GetParam();
    const auto began = std::chrono::steady_clock::now();
    const std::vector<HeldRequest> requests = AccountCase(table.operation, table.expired).DryRun();
    ASSERT_FALSE(requests.empty()) << NameOf(table.operation) << " sent no account request";

    fmt::print("{}{}, while held: {}\n", NameOf(table.operation), table.expired ? ", the tokens expired first" : "",
               NameOf(table.meanwhile));
    int cases = 0, failed = 0, notApplicable = 0;
    for (const HeldRequest& held : requests) {
        for (const End end : kEnds) {
            const auto caseBegan = std::chrono::steady_clock::now();
            const std::string name = fmt::format("{} held, {}", held.Name(), NameOf(end));
            std::vector<std::string> broken, notes;
            if (table.meanwhile == Meanwhile::EndTheRun && (end == End::EndedBefore || end == End::EndedAfter)) {
                // The run has ended already; the request is let go as in "failed" and "answered", with a restart of
                // the sandbox in the first.
                notes.push_back("n/a: the run ended already, as in \"failed\" and \"answered\"");
            } else {
                try {
                    AccountCase run(table.operation, table.expired);
                    broken = run.Run(held, table.meanwhile, end);
                    notes = run.notes();
                } catch (const std::exception& error) {
                    broken.push_back(fmt::format("the case ran to its end: {}", Split(error.what(), "\n").at(0)));
                }
            }
            const bool applies = notes.empty() || !notes.front().starts_with("n/a");
            ++cases;
            if (!applies) ++notApplicable;
            if (!broken.empty()) ++failed;
            const char* verdict = !applies ? "n/a" : broken.empty() ? "ok" : "FAILED";
            // Each case is printed as it ends, so that a run which is stopped still tells how far it came.
            std::string line =
                fmt::format("  {:<8} {}{} [{:.0f} s]\n", verdict, name,
                            notes.empty() ? "" : " (" + Join(notes, "; ") + ")", SecondsSince(caseBegan));
            for (const std::string& invariant : broken) line += "           broke: " + invariant + "\n";
            fmt::print("{}", line);
            std::fflush(stdout);
        }
    }
    TheTotals().cases += cases;
    TheTotals().failed += failed;
    TheTotals().notApplicable += notApplicable;
    fmt::print("{} cases ran, {} failed, {} didn't apply, in {:.0f} s\n", cases, failed, notApplicable,
               SecondsSince(began));
    EXPECT_EQ(failed, 0) << "cases broke an invariant; each is printed above with what it broke";
    std::fflush(stdout);
}

/// Runs one case of the table on its own and expects it to break nothing.
void ExpectNothingBroken(Operation operation, const HeldRequest& held, Meanwhile meanwhile, End end) {
    SCOPED_TRACE(
        fmt::format("{}, {} held, while held {}, {}", NameOf(operation), held.Name(), NameOf(meanwhile), NameOf(end)));
    AccountCase run(operation, false);
    for (const std::string& invariant : run.Run(held, meanwhile, end)) ADD_FAILURE() << "broke " << invariant;
}

// Found by the table on the queued account mechanism, to be enabled once mended. A log-out asked for, on the page
// opened again, while a sign-in to a known e-mail is on its way: the sign-in's merge fails (or the member's exchange
// fails or loses its reply), so the guest comes back, and the log-out that waited behind it for the member shown then
// logs the guest out. The guest's account and its avatars are left where neither the app nor an e-mail reaches them.
TEST(AccountTableFound, ALogOutQueuedBehindASignInThatFailsLeavesTheGuestsAvatarsWithinReach) {
    for (const Operation operation : {Operation::SignInMerging, Operation::SignInUnreached}) {
        ExpectNothingBroken(operation, {"POST", "/v1/users/move-firebase"}, Meanwhile::LogOut, End::Failed);
    }
    ExpectNothingBroken(Operation::SignInMerging, {"POST", "/v1/users/social_login/jwt"}, Meanwhile::LogOut,
                        End::ReplyLost);
}

// Found by the table on the queued account mechanism, to be enabled once mended. A sign-up with a new e-mail whose
// "accounts:signUp" the identity service carries out but whose reply is lost (or whose run ends after it): the
// identity user now has the e-mail, and its backend account carries it, but the app goes on showing an anonymous guest
// with the sign-up form, also after two restarts.
TEST(AccountTableFound, ASignUpWhoseReplyIsLostShowsTheUserItMade) {
    for (const End end : {End::ReplyLost, End::EndedAfter}) {
        ExpectNothingBroken(Operation::SignUp, {"POST", "/identity/v1/accounts:signUp"}, Meanwhile::Nothing, end);
    }
}

std::vector<Table> AllTables() {
    std::vector<Table> tables;
    for (const Operation operation : kOperations) {
        for (const bool expired : {false, true}) {
            for (const Meanwhile meanwhile : kMeanwhiles) tables.push_back({operation, expired, meanwhile});
        }
    }
    return tables;
}

INSTANTIATE_TEST_SUITE_P(Each, AccountTable, testing::ValuesIn(AllTables()),
                         [](const testing::TestParamInfo<Table>& info) { return info.param.Name(); });

}  // namespace
}  // namespace Mirrorling
