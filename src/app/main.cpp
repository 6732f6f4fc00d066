/*
 * Runs the program from arguments to exit status: it parses, prepares the process, builds the app
 * and steps its frames until the runtime asks to quit or a signal arrives. Wrong arguments end
 * with their own status, and an exception from setup or from a frame is logged and ends with
 * failure.
 */
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/command_line.h"
#include "core/log.h"

namespace Mirrorling {
namespace {

constexpr int kUsageError = 2;

// Written by the signal handler and read between frames, so a signal lets the current frame finish
// and the app shut down normally.
std::atomic<bool> interrupted = false;

void RunFrames(Runtime& runtime) {
    using Seconds = std::chrono::duration<double>;
    auto previous = std::chrono::steady_clock::now();
    while (!runtime.IsQuitRequested() && !interrupted) {
        const auto start = std::chrono::steady_clock::now();
        // The exchange stores this start and returns the one before, so a frame gets the full time
        // since the last one began, sleep included. The first gets almost zero.
        runtime.Frame(Seconds(start - std::exchange(previous, start)).count());
        // Counted from the frame's start, so work shortens the sleep: at 50 frames a second, 5 ms
        // of work leaves 15 ms. A frame over 20 ms gets no sleep.
        std::this_thread::sleep_until(start + Seconds(1.0 / runtime.targetFrameRate));
    }
}

int Main(const std::vector<std::string>& arguments) {
    CommandLine line;
    try {
        line = CommandLine::Parse(arguments);
    } catch (const std::invalid_argument& error) {
        fmt::print(stderr, "{}\n\n{}", error.what(), CommandLine::Usage());
        return kUsageError;
    }
    if (line.wantsHelp) {
        fmt::print("{}", CommandLine::Usage());
        return EXIT_SUCCESS;
    }

    // Also what libraries write into the data folder is for the owner only.
    umask(S_IRWXG | S_IRWXO);
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { interrupted = true; });
    // Writing to a connection that the other side closed then returns an error instead of killing
    // the process.
    std::signal(SIGPIPE, SIG_IGN);

    // Made before the app and so destroyed after it, which lets messages from the app's teardown
    // and from the handler below reach the console.
    const Log::Listener console(Log::Print);
    try {
        App app(line.options);
        app.Open();
        RunFrames(app.GetRuntime());
    } catch (...) {
        Log::Exception();
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace Mirrorling

int main(int count, char** arguments) {
    return Mirrorling::Main({arguments + 1, arguments + count});
}
