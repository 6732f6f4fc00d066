#pragma once

#include <optional>

#include "core/log.h"
#include "core/task.h"
#include "engine/scene/runtime.h"
#include "fuzz/targets/fuzz_target.h"

namespace Mirrorling::Fuzz {

/// An app run that is cheap enough to make for every input: the app's content and an empty data folder, but no device,
/// no scene and no network.
class SmallRun {
public:
    /// Requests are answered with the parts of `replies` in turn, and fail once those have run out. A reply that
    /// begins with "!" has an error status.
    explicit SmallRun(std::string_view replies = {});

    void Step(int frames);

    /// Nothing for a task that has failed.
    template <class T>
    std::optional<T> Await(const Task<T>& task) {
        for (int frame = 0; frame < kMostFrames && !task.IsDone(); ++frame) Step(1);
        Require(task.IsDone(), "a task ends once its requests have");
        try {
            return task.Result();
        } catch (const std::exception&) {
            Log::Exception();
            return std::nullopt;
        }
    }

    bool LoggedError() const { return _loggedError; }
    const std::string& LogText() const { return _logText; }

private:
    static constexpr int kMostFrames = 1000;

    std::string _logText;
    bool _loggedError = false;
    Log::Listener _listener;
    Runtime _runtime;
};

}  // namespace Mirrorling::Fuzz
