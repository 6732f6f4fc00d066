#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <random>

#include "base/http.h"

namespace Sandbox {

struct Fault {
    enum class Kind {
        Answer,  // `reply` is sent and the service never sees the request
        Stall,   // the request waits until the faults are cleared
        Cut,     // the service acts, but only half of its reply is sent
    };

    Kind kind = Kind::Answer;
    std::string match;   // a part of the path and query; the empty text matches every request
    std::string method;  // the empty text matches every method
    Reply reply;
    int times = -1;  // negative: until cleared
    int skip = 0;    // so many matching requests go by untouched first
    double chance = 1;
    std::minstd_rand random;
};

/// The ways in which a test has told the sandbox to misbehave. Safe to use from any thread.
class Faults {
public:
    void Add(Fault fault);
    /// Removes all faults and lets stalled requests go on.
    void Clear();
    /// Lets the stalled requests go on, each spoiled by `ending` (an answer or a cut), and keeps the faults.
    void Release(std::optional<Fault> ending);
    int Stalled() const;

    /// The reply of `serve`, spoiled by the first fault that strikes.
    Reply Apply(const Request& request, const std::function<Reply()>& serve);

private:
    std::optional<Fault> Draw(const Request& request);

    mutable std::mutex _mutex;
    std::condition_variable _cleared;
    std::vector<Fault> _faults;
    // How the stalled requests of each release end, by the number of releases before it.
    std::vector<std::optional<Fault>> _endings;
    int _stalled = 0;
};

}  // namespace Sandbox
