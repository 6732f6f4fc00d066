#pragma once

#include <cmath>
#include <cstdint>

#include "core/clock.h"

/// Sources of the nanosecond timestamps that `Mp4Writer` takes.
namespace Mirrorling {

/// Starts at 0 and advances by one frame's length with every reading.
class FixedIntervalClock {
public:
    explicit FixedIntervalClock(int frameRate) : _frameRate(frameRate) {}

    std::int64_t Timestamp() { return _readings++ * 1'000'000'000 / _frameRate; }

private:
    int _frameRate;
    std::int64_t _readings = 0;
};

/// The time on the app's clock since this one was made.
class RealtimeClock {
public:
    std::int64_t Timestamp() const { return std::llround((Clock::Now() - _start) * 1e9); }

private:
    double _start = Clock::Now();
};

}  // namespace Mirrorling
