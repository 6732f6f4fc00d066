// Resident memory after 200 rounds of all tabs, against that after 10. Each tab is drawn once it has settled.

#include <unistd.h>

#include <fstream>

#include "engine/render/render_system.h"
#include "figure.h"
#include "support/journey.h"

using namespace Mirrorling;

namespace {

constexpr int kEarlyRounds = 10;
constexpr int kRounds = 200;

// The second number in statm is the resident size in pages: 51,200 pages of 4,096 bytes give 200.
double ResidentMegabytes() {
    double size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Ends on the avatars tab, so both measurements are taken with the same screen open.
void VisitAllTabs(WholeApp& whole) {
    for (const char* tab : {"MovesTab", "TryOnTab", "ScenesTab", "ExportTab", "AvatarsTab"}) {
        whole.ui.Tap(tab);
        whole.WaitForAvatar();
        AppState<RenderSystem>().CaptureScreen();
    }
}

}  // namespace

int main() {
    WholeApp whole;
    whole.OpenMainScreen();
    double early = 0;
    for (int round = 1; round <= kRounds; ++round) {
        VisitAllTabs(whole);
        // Rounds count from 1, so this is taken after ten full rounds, when what the first visits
        // load is already included.
        if (round == kEarlyRounds) early = ResidentMegabytes();
    }
    Bench::PrintFigure("soak-memory", ResidentMegabytes(), early, "MB");
}
