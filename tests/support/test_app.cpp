/*
 * Drives the app frame by frame, so that time in it passes only as a test asks. All stepping and
 * waiting goes through `Step`, which first pauses for a moment of real time if outside work is
 * busy. Meanwhile a transcript gathers the log under a mutex, and the errors still in it at the
 * end become test failures.
 */
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "core/clock.h"
#include "core/scheduler.h"

namespace Mirrorling {
namespace {

using namespace std::chrono_literals;

/// The real time that a frame gives to outside work, so that virtual time doesn't race ahead of it.
constexpr auto kBusyFramePause = 4ms;
constexpr auto kLongestRealWait = 300s;

}  // namespace

struct TestApp::Transcript {
    mutable std::mutex mutex;
    std::string text;
    std::vector<std::string> errors;
    const bool echoes = std::getenv("MIRRORLING_TEST_LOG") != nullptr;
    // Declared last, so that it is made after the fields it uses and gone before them.
    Log::Listener listener{[this](Log::Level level, std::string_view line) {
        if (echoes) Log::Print(level, line);
        const std::lock_guard lock(mutex);
        text.append(line).append("\n");
        if (level >= Log::Level::Error) errors.emplace_back(line);
    }};
};

TestApp::TestApp() : TestApp(Options()) {}

TestApp::TestApp(Options options) : _transcript(std::make_unique<Transcript>()) {
    for (const auto& [name, text] : options.content) WriteFile(_folder / "content/" + name, text);
    if (!options.settingsFile.empty()) _options.settingsFiles = {options.settingsFile};
    _options.settings = options.settings;
    _options.dataFolder = _folder / "data";
    _options.extraContent = {_folder / "content"};
    _options.headless = true;
    Restart(options.links);
}

TestApp::~TestApp() {
    // The app goes first, so that errors logged while it shuts down are still counted.
    _app.reset();
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << "The app logged: " << error;
}

void TestApp::Restart(std::vector<std::string> links) {
    _app.reset();
    _options.links = std::move(links);
    _app = std::make_unique<App>(_options);
    // The new run gets the sum of all earlier moves, so its wall clock doesn't fall back.
    if (_clockMovedOn != 0) Clock::MoveUtcOn(_clockMovedOn);
}

void TestApp::MoveClockOn(double seconds) {
    _clockMovedOn += seconds;
    Clock::MoveUtcOn(seconds);
}

void TestApp::AddScene(const std::string& name) {
    SceneManager::Current().LoadNow(name, LoadMode::Additive);
    Step();
}

bool TestApp::NeedsRealTime() const {
    // With workers in step, jobs that could be finished here leave nothing to pause for, and the
    // frame counts as virtual time.
    if (_workersInStep && Scheduler::Current().FinishJobs()) return false;
    return OutsideWork::Any();
}

void TestApp::Step(int frames) {
    for (; frames > 0; --frames) {
        if (NeedsRealTime()) std::this_thread::sleep_for(kBusyFramePause);
        _app->GetRuntime().Frame(_frameSeconds);
    }
}

void TestApp::StepSeconds(double seconds) {
    // Rounds up: at 1/60 s a frame, 0.02 s is 1.2 frames and runs 2.
    Step(static_cast<int>(std::ceil(seconds / _frameSeconds)));
}

bool TestApp::StepUntil(const std::function<bool()>& condition, double seconds) {
    const auto giveUp = std::chrono::steady_clock::now() + kLongestRealWait;
    while (!condition()) {
        // The condition comes first, so a limit of 0 checks it once and runs no frame. Busy frames
        // cost nothing here, which is why a second limit in real time ends the wait for work that
        // never finishes.
        if (!NeedsRealTime()) seconds -= _frameSeconds;
        if (seconds < 0 || std::chrono::steady_clock::now() > giveUp) return false;
        Step();
    }
    return true;
}

std::string TestApp::LogText() const {
    const std::lock_guard lock(_transcript->mutex);
    return _transcript->text;
}

std::vector<std::string> TestApp::TakeErrors() {
    const std::lock_guard lock(_transcript->mutex);
    return std::exchange(_transcript->errors, {});
}

}  // namespace Mirrorling
