/*
 * Runs the whole app against a sandbox and brings it to a main screen that has come to rest.
 * `WaitForAvatar` is the gate: opening, restarting and selecting all end with it, and it throws
 * with the list, the selection and the log if the screen never settles. What is selected or shown
 * is read from the last values of the app's event assets.
 */
#include "support/journey.h"

#include "avatars/factory/self_fabricate.h"
#include "avatars/list/scroller_controller.h"
#include "core/text.h"
#include "core/worker.h"
#include "platform/preferences/preferences.h"

namespace Mirrorling {
namespace {

/// Covers the list's deferred reload and a scroll to a tapped cell.
constexpr int kSettlingFrames = 15;

// The sandbox's settings file replaces whatever the caller put in the options.
TestApp::Options WithSandbox(TestApp::Options options, const Sandbox& sandbox) {
    options.settingsFile = sandbox.SettingsFile();
    return options;
}

int IndexOf(const std::vector<std::string>& ids, std::string_view id) {
    const auto found = std::ranges::find(ids, id);
    if (found == ids.end()) throw std::runtime_error(fmt::format("Avatar \"{}\" is not among {}", id, Join(ids, ", ")));
    return static_cast<int>(found - ids.begin());
}

}  // namespace

// The app's options need the sandbox's settings file, so the sandbox has to be constructed before
// the app.
WholeApp::WholeApp(TestApp::Options options) : app(WithSandbox(std::move(options), sandbox)) {}

void WholeApp::Launch() {
    // Has to be set before the app opens, and is set again on each launch, so that a restart takes
    // the same way.
    Preferences::Current().SetInt("OnBoardingShowed", 1);
    app.Open();
}

void WholeApp::MoveClocksOn(double seconds) {
    // The sandbox takes whole seconds: 1.5 would move it by 1 and the app by 1.5. Whole numbers
    // keep the two clocks together.
    sandbox.AdvanceClock(static_cast<int64_t>(seconds));
    app.MoveClockOn(seconds);
}

void WholeApp::OpenMainScreen() {
    Launch();
    WaitForAvatar();
}

void WholeApp::RestartToMainScreen(std::vector<std::string> links) {
    app.Restart(std::move(links));
    OpenMainScreen();
}

void WholeApp::WaitForAvatar() {
    int settledFrames = 0;
    const auto settled = [&] {
        const std::vector<std::string> listed = ListedAvatars();
        // The embedded avatar closes the list, so finding it last means that the entries before it
        // have arrived.
        const bool complete = !listed.empty() && listed.back() == kEmbeddedAvatarId;
        // One frame that misses any of the conditions starts the count again, so 16 good frames in
        // a row are needed.
        settledFrames = complete && ShownAvatar() && !OutsideWork::Any() ? settledFrames + 1 : 0;
        return settledFrames > kSettlingFrames;
    };
    if (app.StepUntil(settled)) return;
    throw std::runtime_error(fmt::format("No avatar came on the screen. Listed: [{}]; selected: \"{}\". The log:\n{}",
                                         Join(ListedAvatars(), ", "), SelectedAvatarId(), app.LogText()));
}

void WholeApp::TapAvatar(std::string_view avatarId) {
    constexpr int kCellsInReach = 2;
    const int target = IndexOf(ListedAvatars(), avatarId);
    // With nothing selected the id is empty. It then matches an entry without a configuration, or
    // throws if there is none.
    int index = IndexOf(ListedAvatars(), SelectedAvatarId());
    // Taps at least once, even if the avatar is selected already. From cell 1 to cell 6 it taps 3,
    // 5 and 6.
    do {
        index += std::clamp(target - index, -kCellsInReach, kCellsInReach);
        ui.Tap(fmt::format("AvatarList/Cells/Cell {}", index));
        app.Step(kSettlingFrames);
    } while (index != target);
}

void WholeApp::SelectAvatar(std::string_view avatarId) {
    TapAvatar(avatarId);
    WaitForAvatar();
}

std::string WholeApp::SelectedAvatarId() const {
    const auto selected = app.Asset<AvatarConfigurationSelectEvent>("avatarEvents/configurationSelect")->LastPrimary();
    return selected ? selected->id : "";
}

Ref<SceneObject> WholeApp::ShownAvatar() const {
    const Transform* selected = app.Asset<AvatarTransformSelectEvent>("avatarEvents/transformSelect")->LastPrimary();
    // An avatar that is selected but hidden counts as not shown.
    return selected && selected->GetObject().IsActiveInHierarchy() ? &selected->GetObject() : nullptr;
}

std::vector<std::string> WholeApp::ListedAvatars() const {
    std::vector<std::string> ids;
    if (const auto list = app.Component<ScrollerController>()) {
        // An entry without a configuration keeps its place as an empty id, because `TapAvatar`
        // uses positions in this list as cell numbers.
        for (const auto& entry : list->OrderedData()) ids.push_back(entry->config ? entry->config->id : "");
    }
    return ids;
}

// Returns a copy, so changes made in the sandbox later need a new call.
Sandbox::Account WholeApp::Account() const {
    for (const Sandbox::Account& account : sandbox.Accounts()) {
        if (account.id == app.Asset<UserConfiguration>("user")->UserId()) return account;
    }
    throw std::runtime_error("Nobody is signed in");
}

}  // namespace Mirrorling
