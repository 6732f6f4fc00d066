#pragma once

#include "world.h"

namespace Sandbox {

Job StartJob(const World& world);

/// Moves every job on as far as the pace allows. Jobs have no thread: they are looked at when a request comes in.
void AdvanceJobs(World& world);

/// Notes that a client has asked how the job is doing, which may end it.
void CountPoll(World& world, Job& job);

/// Ends the scan's job with that status, and tells the owner's devices when the status is a final one.
void SettleScan(World& world, Scan& scan, const std::string& status);

}  // namespace Sandbox
