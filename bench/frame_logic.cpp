// How much of the main screen's frame is the app's own work. That work and the GL driver's alternate all through the
// rendering, so a timer samples the main thread's stack and each sample is counted for one of the two.

#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include "core/text.h"
#include "engine/render/render_system.h"
#include "figure.h"
#include "support/journey.h"

using namespace Mirrorling;

namespace {

constexpr int kFrames = 240;
constexpr long kNanosecondsBetweenSamples = 500'000;

struct Stack {
    std::array<void*, 64> frames;
    int depth = 0;
};

std::vector<Stack> stacks(100'000);
volatile sig_atomic_t sampled = 0;

void TakeSample(int /*signal*/) {
    if (sampled == std::ssize(stacks)) return;
    Stack& stack = stacks[sampled];
    stack.depth = backtrace(stack.frames.data(), static_cast<int>(stack.frames.size()));
    sampled = sampled + 1;
}

template <class Work>
void Sample(Work&& work) {
    TakeSample(0);  // The first backtrace loads a library, which a signal handler must not do.
    sampled = 0;
    signal(SIGPROF, TakeSample);
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = SIGPROF;
    event._sigev_un._tid = gettid();
    timer_t timer;
    const itimerspec period{{0, kNanosecondsBetweenSamples}, {0, kNanosecondsBetweenSamples}};
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) throw std::runtime_error("Can't start the sampling timer");
    timer_settime(timer, 0, &period, nullptr);
    work();
    timer_delete(timer);
}

/// Code that lies in no library is a shader that the driver has compiled.
bool IsDriverCode(void* address) {
    Dl_info place;
    if (!dladdr(address, &place)) return true;
    const std::string_view path = place.dli_fname;
    const std::string_view file = path.substr(path.rfind('/') + 1);
    return Contains(file, "_dri") || Contains(file, "gallium") || Contains(file, "GL") || Contains(file, "glapi");
}

bool IsOwnWork(const Stack& stack) {
    return std::none_of(stack.frames.begin(), stack.frames.begin() + stack.depth, IsDriverCode);
}

}  // namespace

int main() {
    WholeApp whole;
    whole.OpenMainScreen();
    AppState<RenderSystem>().SetDrawsUnseenFrames(true);
    whole.app.Step(30);

    double seconds = 0;
    Sample([&] { seconds = Bench::Seconds([&] { whole.app.Step(kFrames); }); });

    const double frame = seconds * 1000 / kFrames;
    const double ownShare = double(std::count_if(stacks.begin(), stacks.begin() + sampled, IsOwnWork)) / sampled;
    Bench::PrintFigure("frame-logic", frame * ownShare, frame, "ms");
}
