// Somebody who taps, drags and goes back at random, signs in and out, scans, and ends the app at any moment, on a
// network that comes and goes. Whenever the network comes back, what the sandbox holds is held against what the app
// shows and does. For a long run:
//   MIRRORLING_RANDOM_ACTIONS=100000 MIRRORLING_RANDOM_SEED=7 build/asan/bin/journeys_tests
//   --gtest_filter='RandomUse.*'

#include <fmt/format.h>

#include <chrono>
#include <deque>
#include <random>
#include <regex>
#include <set>

#include "avatars/factory/self_fabricate.h"
#include "avatars/list/scroller_controller.h"
#include "backend/account/user_configuration.h"
#include "core/files.h"
#include "core/json.h"
#include "core/text.h"
#include "core/worker.h"
#include "engine/ui/control.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_system.h"
#include "framework/events/channels.h"
#include "platform/identity/identity_user.h"
#include "support/journey.h"
#include "support/scripted_devices.h"

namespace Mirrorling {
namespace {

constexpr double kFrameSeconds = 0.05;
constexpr int kActionsPerNetworkChange = 60;
constexpr int kActionsPerReport = 1000;
/// Long enough for a watch to poll a computation to its end, at the sandbox's pace.
constexpr double kWatchSeconds = 60;
constexpr int kLastLogLines = 60;
constexpr std::size_t kTrailLength = 8;

/// Past the life of every token that the services hand out.
constexpr std::int64_t kPastTheTokensLife = 31 * 24 * 3600;

constexpr const char* kPassword = "secret1";
constexpr const char* kEmails[] = {"ada@example.org", "bob@example.org", "cy@example.org"};

std::int64_t FromEnvironment(const char* name, std::int64_t fallback) {
    const char* text = std::getenv(name);
    return ParseInteger(text ? text : "").value_or(fallback);
}

double SecondsSince(std::chrono::steady_clock::time_point moment) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - moment).count();
}

std::vector<std::string> JsonTexts(const std::string& json) {
    std::vector<std::string> texts;
    const Value list = Json::Parse(json);
    for (const Value& item : list.Items()) texts.push_back(item.AsText());
    return texts;
}

/// A moment at which the app is ended: a request of the kind is held until the app has gone.
struct Moment {
    const char* path;
    const char* method;
    const char* match;
};

constexpr Moment kMoments[] = {
    {"restart mid sign-in", "POST", "social_login"},     {"restart mid sign-in", "POST", "accounts:signInWithPassword"},
    {"restart mid merge", "POST", "move-firebase"},      {"restart mid deletion", "DELETE", "/v1/users/me"},
    {"restart mid deletion", "POST", "accounts:delete"}, {"restart mid upload", "PUT", "/objects/"},
    {"restart mid upload", "POST", "upload_done"},
};

/// An account step whose request is held while the user does something else.
constexpr Moment kHeldSteps[] = {
    {"sign in", "POST", "social_login"},   {"sign in", "POST", "accounts:signInWithPassword"},
    {"sign in", "POST", "move-firebase"},  {"delete", "DELETE", "/v1/users/me"},
    {"delete", "POST", "accounts:delete"}, {"log out", "POST", "accounts:signUp"},
    {"log out", "POST", "social_login"},
};
constexpr const char* kSecondActions[] = {"log out", "sign in", "delete", "Back and reopen"};

/// Replies that can't be read, though their status is good.
const Sandbox::Reply kUnreadableReplies[] = {
    {200, "<!DOCTYPE html><html><body><h1>502 Bad Gateway</h1></body></html>"},
    {200, ""},
    {200, "{}"},
    {200, "null"},
};

class RandomUse : public Journey {
protected:
    ~RandomUse() override {
        // The table of what the run reached, so that a run which never reaches a path shows it.
        std::string table = fmt::format("{:<52}{:>8}{:>10}\n", "Path", "Reached", "Seconds");
        for (const auto& [path, count] : _reached) {
            table += fmt::format("{:<52}{:>8}{:>10.1f}\n", path, count, _seconds[path]);
        }
        fmt::print("{}", table);
    }

    int Below(int limit) { return static_cast<int>(_random() % limit); }
    Vec2 AnyPoint() { return UiScreen::Size() * Vec2(Below(1000), Below(1000)) / 1000.0f; }
    void Reached(const std::string& path) {
        ++_reached[path];
        if (path.starts_with('(')) return;
        _trail.push_back(path);
        if (_trail.size() > kTrailLength) _trail.pop_front();
    }

    /// The middle of a control that a finger would reach, since most of the screen holds none.
    Vec2 AnyControl() {
        const UiTree tree = AppState<UiSystem>().Tree();
        std::vector<Vec2> points;
        for (const UiNode& node : tree.Nodes()) {
            if (!node.object->GetComponent<Control>()) continue;
            const Vec2 middle = UiRect::Of(*node.object).WorldRect().Center();
            const UiNode* hit = tree.Hit(middle);
            if (hit && hit->object->GetTransform().IsChildOf(node.object->GetTransform())) points.push_back(middle);
        }
        return points.empty() ? AnyPoint() : points[Below(points.size())];
    }

    void Start() {
        Provide<UrlOpener>(std::make_unique<Testing::ScriptedUrlOpener>());
        Launch();
    }

    void Act() {
        const auto began = std::chrono::steady_clock::now();
        NoteWhatATouchMayConfirm();
        const char* kind = ActOnce();
        if (kind[0] == '(') Reached(kind);
        _seconds[kind] += SecondsSince(began);
    }

    /// Does one thing, and tells what kind of thing it was.
    const char* ActOnce() {
        constexpr const char* kTexts[] = {"ada@example.org", "secret1", "שלום \"&|"};
        constexpr const char* kGesture = "(touches, drags, keys and waits)";
        const int roll = Below(1000);
        if (roll < 560) {
            ui.TapAt(AnyControl());
        } else if (roll < 640) {
            ui.TapAt(AnyPoint());
        } else if (roll < 780) {
            ui.DragFrom(AnyControl(), AnyPoint() - AnyPoint(), 0.15);
        } else if (roll < 810) {
            ui.Pinch(AnyPoint(), 20 + Below(150), 20 + Below(150), 0.15);
        } else if (roll < 870) {
            ui.Back();
        } else if (roll < 895) {
            ui.Type(kTexts[Below(std::size(kTexts))]);
        } else if (roll < 935) {
            Scripted([&] { UseTheAccount(); });
            return "(account actions)";
        } else if (roll < 950) {
            Scan();
            return "scan";
        } else if (roll < 954) {
            Restart("restart at any moment");
            return "(restarts)";
        } else if (roll < 962) {
            Scripted([&] { RestartAtAMoment(kMoments[Below(std::size(kMoments))]); });
            return "(restarts)";
        } else if (roll < 972) {
            Scripted([&] { ActWhileHeld(kHeldSteps[Below(std::size(kHeldSteps))]); });
            return "(second actions)";
        } else if (roll < 975) {
            JumpTheClocks();
            return "(clock jumps)";
        } else {
            app.Step(1 + Below(20));
        }
        return kGesture;
    }

    /// A scripted step may find the screen changed under it, as a person may; it then gives up.
    void Scripted(const std::function<void()>& steps) {
        try {
            steps();
        } catch (const std::runtime_error&) {
            Reached("scripted step cut short");
        }
    }

    /// Signs in, signs up, logs out or deletes the account, whichever the account page offers.
    void UseTheAccount() {
        if (!ui.CanTap("AccountPage")) {
            if (!ui.CanTap("Chrome/Account")) return Reached("account page out of reach");
            ui.Tap("Chrome/Account");
            if (!ui.WaitFor("AccountPage", 2)) return Reached("account page out of reach");
            app.StepSeconds(0.5);
        }
        const int roll = Below(10);
        if (roll == 0) return DeleteTheAccount();
        if (ui.CanTap("Continue")) return SignIn(kEmails[Below(std::size(kEmails))], Below(6) ? kPassword : "wrong1");
        if (ui.CanTap("Log out") && roll < 6) return LogOut();
        if (ui.CanTap("Log out")) return DeleteTheAccount();
    }

    void SignIn(const std::string& email, const std::string& password) {
        const bool known =
            std::ranges::any_of(sandbox.Accounts(), [&](auto& account) { return account.email == email; });
        const auto shown = ShownUser();
        ui.Fill("Email", email);
        ui.Fill("Password", password);
        ui.Tap("Continue");
        if (password != kPassword) return Reached("sign in with a wrong password");
        if (!known) return Reached("sign up");
        Reached(shown && shown->isAnonymous ? "sign in, merging the guest" : "sign in");
    }

    void DeleteTheAccount() {
        ui.Tap("Delete account");
        if (!ui.WaitFor("Delete your account?", 2)) return;
        app.StepSeconds(0.5);
        NoteWhatATouchMayConfirm();
        ui.Tap("Delete");
        Reached("delete the account");
    }

    /// Stands in for a head and a body scan: leaves a recording and reports it.
    void Scan() {
        const std::string recording = app.DataFolder() + "/tempVideos/body/rgb.mp4";
        WriteFile(recording, fmt::format("video {}", _random()));
        app.Asset<StringObjectEvent>("scanEvents/bodyDone")->Invoke(recording);
        Reached("scan");
    }

    void Restart(const std::string& path) {
        // A held request goes on once the app has gone, so its reply is lost.
        sandbox.ClearFaults();
        app.Restart();
        Start();
        ApplyNetwork();
        Reached(path);
    }

    /// Brings about the moment on a good network, and ends the app while its request is held.
    void RestartAtAMoment(const Moment& moment) {
        constexpr double kLongestWait = 10;
        const std::string path = moment.path;
        sandbox.ClearFaults();
        sandbox.Hold(moment.method, moment.match, 1);
        try {
            if (path == "restart mid upload") {
                Scan();
            } else if (path == "restart mid deletion") {
                OpenTheAccountPage();
                DeleteTheAccount();
            } else {
                OpenTheAccountPage();
                // A log-out signs a new guest in, and only a guest is merged.
                if (ui.CanTap("Log out")) LogOut();
                if (ui.WaitFor("Continue", 5)) SignIn(KnownEmail(), kPassword);
            }
        } catch (const std::runtime_error&) {
            ApplyNetwork();
            throw;
        }
        if (!app.StepUntil([&] { return sandbox.StalledRequests() > 0; }, kLongestWait)) {
            ApplyNetwork();
            return Reached(path + " (missed)");
        }
        Restart(path + " (" + moment.match + ")");
    }

    /// Brings about the step on a good network, does something else while its request is held, then lets the request
    /// end in one of the ways a request can end.
    void ActWhileHeld(const Moment& step) {
        const std::string name = step.path;
        sandbox.ClearFaults();
        sandbox.Hold(step.method, step.match, 1);
        const int end = Below(3);
        const auto ending = [&] {
            if (end == 0) {
                sandbox.Release();
                return "answered";
            }
            if (end == 1) {
                sandbox.Release(Sandbox::Ending::Answered, {503, R"({"detail":"Told to fail"})"});
                return "failed";
            }
            sandbox.Release(Sandbox::Ending::Cut);
            return "reply lost";
        };
        try {
            OpenTheAccountPage();
            if (name == "delete") {
                DeleteTheAccount();
            } else if (name == "log out") {
                if (!ui.CanTap("Log out")) throw std::runtime_error("Nobody to log out");
                LogOut();
            } else {
                if (ui.CanTap("Log out")) LogOut();
                if (!ui.WaitFor("Continue", 5)) throw std::runtime_error("No form to sign in with");
                SignIn(KnownEmail(), kPassword);
            }
            if (!app.StepUntil([&] { return sandbox.StalledRequests() > 0; }, 10)) {
                ApplyNetwork();
                return Reached(name + " with a request held (missed)");
            }
            const std::string second = kSecondActions[Below(std::size(kSecondActions))];
            DoASecondAction(second);
            Reached(fmt::format("{} with {} held, then {}, then {}", name, step.match, second, ending()));
        } catch (const std::runtime_error&) {
            ApplyNetwork();
            throw;
        }
        ApplyNetwork();
    }

    void DoASecondAction(const std::string& action) {
        try {
            if (action == "Back and reopen") {
                ui.Back();
                app.StepSeconds(0.5);
                OpenTheAccountPage();
            } else if (action == "delete") {
                OpenTheAccountPage();
                DeleteTheAccount();
            } else if (action == "log out" && Offers("Log out")) {
                LogOut();
            } else if (action == "sign in" && Offers("Continue")) {
                SignIn(kEmails[Below(std::size(kEmails))], kPassword);
            }
            app.StepSeconds(1);
        } catch (const std::runtime_error&) {
            // The screen offered no such thing while the step ran.
            Reached("second action refused");
        }
    }

    /// As when the app is left open for a month: both clocks move on past the tokens' life.
    void JumpTheClocks() {
        MoveClocksOn(kPastTheTokensLife);
        Reached("jump the clocks past the tokens' life");
    }

    /// Whether a finger reaches it within two seconds. By frames, since a held request would make a wait of the app's
    /// last until the request ends.
    bool Offers(std::string_view target) {
        for (double waited = 0; waited < 2; waited += kFrameSeconds) {
            if (ui.CanTap(target)) return true;
            app.Step();
        }
        return ui.CanTap(target);
    }

    void OpenTheAccountPage() {
        if (ui.CanTap("AccountPage")) return;
        if (!Offers("Chrome/Account")) throw std::runtime_error("The account button is out of reach");
        ui.Tap("Chrome/Account");
        if (!Offers("AccountPage")) throw std::runtime_error("The account page didn't open");
        app.StepSeconds(0.5);
    }

    void LogOut() {
        NoteWhatATouchMayConfirm();
        ui.Tap("Log out");
        ui.Tap("Yes, log out");
        Reached("log out");
    }

    /// One that has an account when there is one, since only that merges a guest.
    std::string KnownEmail() {
        std::string email = kEmails[Below(std::size(kEmails))];
        for (const Sandbox::Account& account : sandbox.Accounts()) {
            if (!account.email.empty()) email = account.email;
        }
        return email;
    }

    void ChangeNetwork() {
        _network = Below(10);
        _networkSeed = _random();
        ApplyNetwork();
        Reached(_network < 4    ? "(network: failures)"
                : _network == 4 ? "(network: stalls)"
                : _network == 5 ? "(network: unreadable replies)"
                                : "(network: good)");
    }

    void ApplyNetwork() {
        sandbox.ClearFaults();
        if (_network < 4) sandbox.FailAtRandom(0.3, _networkSeed);
        if (_network == 4) sandbox.Stall("", 1 + _networkSeed % 4);
        // Each kind of unreadable reply strikes about one request in twenty.
        for (unsigned i = 0; _network == 5 && i < std::size(kUnreadableReplies); ++i) {
            sandbox.AnswerAtRandom(0.05, _networkSeed + i, kUnreadableReplies[i]);
        }
    }

    /// Failed requests are logged, but a throw from the app's own logic is a fault.
    void CheckLog(std::int64_t action) {
        // "bad_" as a standard exception's name begins it, and not as an avatar's id ends in "bad" before "_Glb".
        static const std::regex kFault(R"(empty or destroyed|out of range|range_check|(^|[^0-9a-f])bad_|bad optional)");
        for (const std::string& error : app.TakeErrors()) {
            EXPECT_FALSE(std::regex_search(error, kFault)) << "At action " << action << ": " << error;
        }
    }

    /// A step of the journey's own that failed keeps the screen, what the log says of the selected avatar and its last
    /// lines, and the last paths taken, as a check of the oracle does.
    void OwnStepFailed(const std::string& step, const std::string& what) {
        const std::string name = fmt::format("step-failed-{}-seed-{}", ++_stepsFailed, Seed());
        SaveWhatTheLogSaysOf(SelectedAvatarId(), name);
        ADD_FAILURE() << "The step \"" << step << "\" failed with seed " << Seed() << ": " << what
                      << "\nThe last paths taken: "
                      << Join(std::vector<std::string>(_trail.begin(), _trail.end()), ", ") << "\nSaved build/screens/"
                      << name << ".png and what the log says in build/screens/" << name << ".log";
    }

    /// Runs a step of the journey's own; one that throws fails the test with its trail.
    void OwnStep(const std::string& step, const std::function<void()>& steps) {
        try {
            steps();
        } catch (const std::exception& error) {
            OwnStepFailed(step, Split(error.what(), "\n").at(0));
            throw;
        }
    }

    /// Lets what is under way end, and closes whatever is open then, as a person would.
    void TapWhenFree(const char* tab) {
        constexpr int kMostAttempts = 100;
        for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
            if (!app.StepUntil([] { return !OutsideWork::Any(); })) {
                OwnStepFailed(fmt::format("tap {} when free", tab), "outside work went on for 30 s");
            }
            app.StepSeconds(1);
            if (ui.CanTap(tab)) return ui.TapAt(ui.Locate(tab));
            NoteWhatATouchMayConfirm();
            attempt % 4 == 3 ? ui.TapAt(AnyControl()) : ui.Back();
        }
        const std::string name = fmt::format("no-way-back-seed-{}", Seed());
        ui.Screenshot(name);
        const std::vector<std::string> lines = Split(app.LogText(), "\n");
        const std::vector<std::string> last(lines.end() - std::min<std::ptrdiff_t>(lines.size(), kLastLogLines),
                                            lines.end());
        WriteFile(ScreensFolder() / (name + ".log"), Join(last, "\n"));
        FAIL() << "No way back. The screen says: " << Join(ui.VisibleTexts(), " | ") << "\nSaved build/screens/" << name
               << ".png and the log's last lines in build/screens/" << name << ".log";
    }

    /// Keeps a screenshot, the log's lines that name `id` and its last lines, for a fault that a rerun may not show.
    void SaveWhatTheLogSaysOf(const std::string& id, const std::string& name) {
        ui.Screenshot(name);
        const std::vector<std::string> lines = Split(app.LogText(), "\n");
        std::vector<std::string> kept;
        for (const std::string& line : lines) {
            if (!id.empty() && Contains(line, id)) kept.push_back(line);
        }
        kept.push_back("--- the log's last lines");
        kept.insert(kept.end(), lines.end() - std::min<std::ptrdiff_t>(lines.size(), 4 * kLastLogLines), lines.end());
        // What the services answered, which the app's log doesn't say.
        std::vector<std::string> answers;
        for (const Sandbox::Request& request : sandbox.Requests()) {
            const std::string path = request.target.substr(0, request.target.find('?'));
            if (!path.starts_with("/identity/") && !path.starts_with("/v1/users/")) continue;
            answers.push_back(fmt::format("{} {} {} {}", request.status, request.method, path,
                                          request.status < 300 ? "" : request.reply.substr(0, 160)));
        }
        kept.push_back("--- the last account requests, as the sandbox answered them");
        kept.insert(kept.end(), answers.end() - std::min<std::ptrdiff_t>(answers.size(), kLastLogLines), answers.end());
        kept.push_back("--- the merges and deletions that the sandbox carried out, oldest first");
        for (const Sandbox::Record& merge : sandbox.Merges()) {
            kept.push_back(fmt::format("merge of {} (logins {}) into {}: avatars {}", merge.Get("source"),
                                       merge.Get("sourceLogins"), merge.Get("target"), merge.Get("avatarIds")));
        }
        for (const Sandbox::Record& deletion : sandbox.Deletions()) {
            kept.push_back(fmt::format("deletion of {} (logins {}): avatars {}", deletion.Get("caller"),
                                       deletion.Get("callerLogins"), deletion.Get("avatarIds")));
        }
        WriteFile(ScreensFolder() / (name + ".log"), Join(kept, "\n"));
    }

    // The oracle.

    std::shared_ptr<const IdentityUser> ShownUser() const {
        return app.Asset<AuthUserObjectEvent>("backendEvents/authUser")->Last();
    }

    /// A touch on a deletion's confirmation may delete: from now on, the account shown may be deleted by the user.
    void NoteWhatATouchMayConfirm() {
        const bool asking =
            ui.Sees("Delete your account?") || ui.Sees("Delete this avatar?") || ui.Sees("The scan didn't work out");
        if (!asking) return;
        if (const auto shown = ShownUser()) _confirming.insert("firebase:" + shown->userId);
    }

    /// Reports a fault the first time that its check finds it, and counts it every time.
    void Found(const std::string& check, std::int64_t action, const std::string& what, const std::string& id = "") {
        if (_found[check]++ == 0) {
            const std::string name = fmt::format("found-seed-{}-action-{}", Seed(), action);
            SaveWhatTheLogSaysOf(id, name);
            ADD_FAILURE() << "The check \"" << check << "\" failed at action " << action << " of seed " << Seed()
                          << ": " << what << ".\nThe last paths taken: "
                          << Join(std::vector<std::string>(_trail.begin(), _trail.end()), ", ")
                          << "\nSaved build/screens/" << name << ".png and what the log says in build/screens/" << name
                          << ".log";
        }
    }

    /// A check that has found its fault once waits no more for it, so that a long run stays quick.
    double Patience(const std::string& check, double seconds) { return _found[check] ? 0 : seconds; }

    /// Lets the app finish what it can on a good network, then compares the truth with what it shows.
    void CheckTheTruth(std::int64_t action, bool atTheEnd = false) {
        const auto began = std::chrono::steady_clock::now();
        CheckTheTruthNow(action, atTheEnd);
        _seconds["truth checked"] += SecondsSince(began);
    }

    void CheckTheTruthNow(std::int64_t action, bool atTheEnd) {
        sandbox.ClearFaults();
        const auto busy = [&] { return app.Find("Busy") && app.Find("Busy")->IsActiveInHierarchy(); };
        if (!app.StepUntil([&] { return !OutsideWork::Any() && !busy(); }, 60) && busy()) {
            Found("a sign-in ends", action, "the account page's spinner has turned for a minute");
        }
        // A failed exchange is tried again within a minute or so of the network's return.
        const UserConfiguration& user = *app.Asset<UserConfiguration>("user");
        const bool hasAccount = app.StepUntil([&] { return !ShownUser() || !user.access_token.empty(); },
                                              Patience("the network's return gives an account", 90));
        app.StepSeconds(2);
        Reached("truth checked");

        const std::vector<Sandbox::Account> accounts = sandbox.Accounts();
        const auto shown = ShownUser();
        const std::string acting = user.access_token.empty() ? "" : sandbox.AccountOfToken(user.access_token);
        const std::string showing = shown ? sandbox.AccountOfIdentityUser(shown->userId) : "";
        const std::string who = shown ? (shown->isAnonymous ? "a guest" : shown->email) : "nobody";

        // The account that the tokens name is the one shown.
        if (!acting.empty() && acting != showing) {
            Found("the tokens name the account shown", action,
                  fmt::format("the page shows {} ({}), the tokens are for account {}", who,
                              showing.empty() ? "no account" : showing, acting));
        }
        if (!acting.empty() && user.UserId() != acting) {
            Found("the account's id is its tokens'", action,
                  fmt::format("the account asset says {}, its tokens are for {}", user.UserId(), acting));
        }
        if ((atTheEnd || (!hasAccount && shown)) && acting.empty()) {
            Found("the network's return gives an account", action,
                  fmt::format("the page shows {}, and the app acts for no account", who));
        }

        // Every avatar is within reach, or was deleted by a deletion that was asked for.
        // The app can reach the account of the identity user that it shows, whose tokens it may still be waiting for.
        std::set<std::string> reachable{acting, showing};
        for (const std::string& id : sandbox.AccountsOfEmails()) reachable.insert(id);
        std::map<std::string, std::string> owners;
        for (const Sandbox::Account& account : accounts) {
            for (const Sandbox::Avatar& avatar : account.avatars) {
                owners[avatar.id] = account.id;
                _made.insert(avatar.id);
                if (!reachable.contains(account.id)) {
                    Found("every avatar is within reach", action,
                          fmt::format("avatar {} belongs to account {}, which neither the app (acting for {}, showing "
                                      "{} of account {}) nor an e-mail reaches",
                                      avatar.id, account.id, acting.empty() ? "no account" : acting, who,
                                      showing.empty() ? "none" : showing),
                          avatar.id);
                }
            }
        }
        // A deletion since the last check must follow a confirmation, since then or just before, of its account.
        const std::vector<Sandbox::Record> deletions = sandbox.Deletions();
        for (std::size_t i = _deletionsJudged; i < deletions.size(); ++i) {
            const std::vector<std::string> ids = JsonTexts(deletions[i].Get("avatarIds"));
            _deleted.insert(ids.begin(), ids.end());
            const std::vector<std::string> logins = JsonTexts(deletions[i].Get("callerLogins"));
            const bool asked = std::ranges::any_of(
                logins, [&](auto& login) { return _confirming.contains(login) || _confirmedBefore.contains(login); });
            if (asked) continue;
            std::set<std::string> confirmed = _confirming;
            confirmed.insert(_confirmedBefore.begin(), _confirmedBefore.end());
            Found("nothing is deleted unasked", action,
                  fmt::format("a deletion ({}) by account {} (signed in to as [{}]) took avatars [{}], but no deletion "
                              "was confirmed while that account was shown (confirmed lately: [{}])",
                              deletions[i].Get("kind"), deletions[i].Get("caller"), Join(logins, ", "), Join(ids, ", "),
                              Join(std::vector<std::string>(confirmed.begin(), confirmed.end()), ", ")));
        }
        _deletionsJudged = deletions.size();
        for (const Sandbox::Record& merge : sandbox.Merges()) {
            const std::vector<std::string> ids = JsonTexts(merge.Get("dropped"));
            _deleted.insert(ids.begin(), ids.end());
        }
        _confirmedBefore = std::exchange(_confirming, {});
        for (const std::string& id : _made) {
            if (!owners.contains(id) && !_deleted.contains(id)) {
                Found("no avatar vanishes", action, fmt::format("avatar {} is gone, and nothing deleted it", id), id);
            }
        }

        // No other account's avatar is listed, and every finished one is shown ready.
        const auto list = app.Component<ScrollerController>();
        if (!list || acting.empty()) return;
        const auto foreign = [&] {
            for (const auto& entry : list->OrderedData()) {
                const auto owner = entry->config ? owners.find(entry->config->id) : owners.end();
                if (owner != owners.end() && owner->second != acting) return entry->config->id;
            }
            return std::string();
        };
        if (!app.StepUntil([&] { return foreign().empty(); }, Patience("the list holds the account's avatars", 5))) {
            const std::string avatar = foreign();
            Found("the list holds the account's avatars", action,
                  fmt::format("avatar {} of account {} is listed for account {}", avatar,
                              owners.contains(avatar) ? owners.at(avatar) : "?", acting),
                  avatar);
        }
        std::vector<std::string> finished;
        for (const Sandbox::Account& account : accounts) {
            for (const Sandbox::Avatar& avatar : account.avatars) {
                if (account.id == acting && avatar.status == "calc_ok") finished.push_back(avatar.id);
            }
        }
        // The avatar that isn't shown ready, and how it is shown.
        const auto notReady = [&]() -> std::pair<std::string, std::string> {
            for (const std::string& id : finished) {
                const auto entry = std::ranges::find_if(
                    list->OrderedData(), [&](const auto& e) { return e->config && e->config->id == id; });
                if (entry == list->OrderedData().end()) return {id, "isn't listed"};
                if ((*entry)->state != AvatarCellData::AvatarState::Ready) {
                    return {id, fmt::format("is listed in state {}", static_cast<int>((*entry)->state))};
                }
            }
            return {};
        };
        if (!app.StepUntil([&] { return notReady().first.empty(); },
                           Patience("every finished avatar is shown ready", kWatchSeconds))) {
            const auto [id, how] = notReady();
            Found("every finished avatar is shown ready", action,
                  fmt::format("avatar {} is \"calc_ok\", and {} (0 failed, 1 ready, 2 linked, 3 upload, 4 processing)",
                              id, how),
                  id);
        }
    }

    std::int64_t Seed() const { return FromEnvironment("MIRRORLING_RANDOM_SEED", 1); }

    std::map<std::string, int> _found;
    int _stepsFailed = 0;

private:
    std::mt19937 _random{static_cast<unsigned>(Seed())};
    int _network = 9;
    unsigned _networkSeed = 0;
    std::map<std::string, int> _reached;
    std::deque<std::string> _trail;          // the latest paths reached, for a report
    std::map<std::string, double> _seconds;  // real time spent, by path or kind of action
    // The logins of the identity users shown while a deletion was being confirmed, since the last check and before.
    std::set<std::string> _confirming, _confirmedBefore;
    std::size_t _deletionsJudged = 0;
    std::set<std::string> _made;     // every avatar ever seen
    std::set<std::string> _deleted;  // every avatar that a deletion took, or a merge as a sample person held already
};

TEST_F(RandomUse, NeverBreaksTheAppWhichWorksAgainOnceTheNetworkDoes) {
    const auto began = std::chrono::steady_clock::now();
    sandbox.AddAccount(kEmails[0], kPassword);
    Provide<UrlOpener>(std::make_unique<Testing::ScriptedUrlOpener>());
    OwnStep("open the main screen", [&] { OpenMainScreen(); });
    app.SetFrameSeconds(kFrameSeconds);

    const std::int64_t actions = FromEnvironment("MIRRORLING_RANDOM_ACTIONS", 300);
    for (std::int64_t action = 0; action < actions; ++action) {
        if (action % kActionsPerNetworkChange == 0) {
            if (action > 0) CheckTheTruth(action);
            ChangeNetwork();
        }
        // A long run that is stopped still tells how far it came.
        if (action % kActionsPerReport == 0 && action > 0) {
            fmt::print("{} actions of seed {} in {:.0f} s\n", action, Seed(), SecondsSince(began));
            std::fflush(stdout);
        }
        OwnStep(fmt::format("action {}", action), [&] { Act(); });
        CheckLog(action);
    }

    sandbox.ClearFaults();
    // By way of a tab that has its own stage, so that a list which failed to load is asked for again.
    for (const char* tab : {"TryOnTab", "AvatarsTab"}) TapWhenFree(tab);
    OwnStep("wait for the avatar", [&] { WaitForAvatar(); });
    CheckTheTruth(actions, true);
    CheckLog(actions);
    ui.Screenshot("after-random-use");
    // What the app logs while a download on its way ends and while it winds down is held to the same rule.
    app.Quit();
    CheckLog(actions);
    fmt::print("{} actions of seed {} in {:.0f} s\n", actions, Seed(), SecondsSince(began));
}

}  // namespace
}  // namespace Mirrorling
