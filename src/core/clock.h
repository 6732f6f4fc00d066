#pragma once

#include <cstdint>

#include "core/namespaces.h"

/// The app's one clock. It moves only between frames, by real time in the app and by fixed steps in tests.
namespace Mirrorling::Clock {

/// Seconds since the app started.
double Now();
/// Seconds that this frame stands for. A long stall counts as a short one, so that nothing jumps.
float Delta();
/// The number of the current frame.
std::uint64_t Frame();
/// Seconds since 1970 in UTC.
double Utc();
/// Moves `Utc` on, as if the app had been left open that long. For tests, which move the services' clocks with it.
void MoveUtcOn(double seconds);

}  // namespace Mirrorling::Clock
