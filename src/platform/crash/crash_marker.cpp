#include "platform/crash/crash_marker.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <string_view>

namespace Mirrorling {
namespace {

struct FatalSignal {
    int number;
    std::string_view name;
    struct sigaction earlier;
};

// Signal handlers belong to the process, not to an app run.
FatalSignal fatalSignals[] = {
    {SIGABRT, "SIGABRT"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGSEGV, "SIGSEGV"}};
const char* markerPath = nullptr;

void OnFatalSignal(int number, siginfo_t* info, void*) {
    for (const FatalSignal& fatal : fatalSignals) {
        if (fatal.number != number) continue;
        if (const int file = open(markerPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600); file >= 0) {
            [[maybe_unused]] const auto written = write(file, fatal.name.data(), fatal.name.size());
            close(file);
        }
        sigaction(number, &fatal.earlier, nullptr);
    }
    // A fault happens again by itself, with its address; a signal that was sent has to be sent again.
    if (info->si_code <= 0) raise(number);
}

}  // namespace

CrashMarker::CrashMarker(std::string path) : _path(std::move(path)) {
    markerPath = _path.c_str();
    struct sigaction action{};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (FatalSignal& fatal : fatalSignals) sigaction(fatal.number, &action, &fatal.earlier);
}

CrashMarker::~CrashMarker() {
    for (const FatalSignal& fatal : fatalSignals) sigaction(fatal.number, &fatal.earlier, nullptr);
}

}  // namespace Mirrorling
