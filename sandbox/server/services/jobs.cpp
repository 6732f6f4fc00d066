/*
 * Measures how far jobs have come and ends the scans, add-ons and game exports that are done.
 * AdvanceJobs looks at all of them at once, and CountPoll calls it after each poll it counts, so
 * one client's question can finish another's job. A job's running flag is cleared when it ends,
 * which keeps it from being settled and announced twice.
 */
#include "services/jobs.h"

#include <nlohmann/json.hpp>

#include "services/push.h"
#include "services/scans.h"

namespace Sandbox {
namespace {

/// From 0 to 1 or more, by the clock or by the polls, whichever is further.
double Progress(const World& world, const Job& job) {
    if (!job.running) return 0;
    const Pace& pace = world.state.pace;
    // With a pace of 60 seconds and 4 polls, a job that is 30 seconds old and was polled once
    // stands at max(0.5, 0.25) = 0.5. A pace of 0 switches its measure off; with both at 0, no job
    // ends.
    const double byClock = pace.seconds > 0 ? double(world.Now() - job.startedAt) / double(pace.seconds) : 0;
    const double byPolls = pace.polls > 0 ? double(job.polls) / pace.polls : 0;
    return std::max(byClock, byPolls);
}

void AdvanceScan(World& world, Scan& scan) {
    const double progress = Progress(world, scan.job);
    if (progress >= 1) {
        // The upload is examined only now, so a bad recording passes through the same statuses as
        // a good one before it fails.
        const std::string fault = FaultOfUpload(world, scan);
        if (!fault.empty()) world.journal.Append("rejections", {{"scan_id", scan.id}, {"reason", fault}});
        SettleScan(world, scan, fault.empty() ? Status::Ready : Status::Failed);
    } else if (progress >= 0.5) {
        scan.status = Status::Processing;
    }
}

}  // namespace

Job StartJob(const World& world) {
    return {.running = true, .startedAt = world.Now()};
}

void AdvanceJobs(World& world) {
    for (auto& [id, scan] : world.state.scans) AdvanceScan(world, scan);
    for (auto& [id, addon] : world.state.addons) {
        if (Progress(world, addon.job) < 1) continue;
        addon.job.running = false;
        addon.status = Status::Ready;
    }
    for (Avatar& avatar : world.state.avatars) {
        if (Progress(world, avatar.gameExport) < 1) continue;
        avatar.gameExport.running = false;
        Push(world, avatar.accountId,
             {.data = {{"_type", "gtav_status"}, {"avatar_id", avatar.id}, {"status", "ok"}},
              .title = "GTA V export",
              .body = "Your request has been handled."});
    }
}

void CountPoll(World& world, Job& job) {
    if (!job.running) return;
    ++job.polls;
    AdvanceJobs(world);
}

void SettleScan(World& world, Scan& scan, const std::string& status) {
    const bool ready = status == Status::Ready;
    scan.job.running = false;
    scan.status = status;
    scan.processedAt = ready ? world.Now() : 0;
    const auto avatar = std::ranges::find(world.state.avatars, scan.id, &Avatar::scanId);
    // Scans without an avatar, such as bakes, end without a message.
    if (avatar == world.state.avatars.end() || (!ready && status != Status::Failed)) return;
    Push(world, avatar->accountId,
         {.data = {{"_type", "avatar_status"}, {"avatar_id", avatar->id}, {"status", status}},
          .title = "Mirrorling",
          .body = ready ? "Your new avatar is ready." : "Your scan could not be processed."});
}

}  // namespace Sandbox
