// The longest frame from a tap on another avatar until that one has been on the screen for a moment, against the median
// frame of the screen with an avatar on it. Both are the medians over several avatars.

#include "engine/render/render_system.h"
#include "engine/scene/runtime.h"
#include "figure.h"
#include "support/journey.h"

using namespace Mirrorling;

namespace {

constexpr int kAvatars = 5;
constexpr int kShownFrames = 30;
constexpr double kLongestLoad = 60;  // seconds

double TimeFrame() {
    return Bench::Seconds([] { Runtime::Current().Frame(TestApp::kFrameSeconds); }) * 1000;
}

}  // namespace

int main() {
    WholeApp whole;
    whole.sandbox.SetStarterAvatars(kAvatars);
    whole.OpenMainScreen();
    const std::vector<std::string> avatars = whole.ListedAvatars();
    const std::string first = whole.SelectedAvatarId();
    AppState<RenderSystem>().SetDrawsUnseenFrames(true);
    whole.app.Step(kShownFrames);

    std::vector<double> longest, shown;
    for (int index = 0; index < kAvatars; ++index) {
        if (avatars[index] == first) continue;
        whole.ui.Tap(fmt::format("AvatarList/Cells/Cell {}", index));
        std::vector<double> frames;
        for (double waited = 0; whole.SelectedAvatarId() != avatars[index] || !whole.ShownAvatar();) {
            waited += frames.emplace_back(TimeFrame()) / 1000;
            if (waited > kLongestLoad) throw std::runtime_error("The avatar never showed");
        }
        for (int frame = 0; frame < kShownFrames; ++frame) frames.push_back(shown.emplace_back(TimeFrame()));
        longest.push_back(std::ranges::max(frames));
    }
    Bench::PrintFigure("load-stall", Bench::Median(longest), Bench::Median(shown), "ms");
}
