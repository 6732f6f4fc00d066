/*
 * Keeps the state that a coroutine frame, its `Task` handles and the scheduler share. `Begin` ties
 * a frame to its state, and each later `Resume` either runs the frame on or, once it counts as
 * cancelled, destroys it. Either way the end of the frame destroys its promise, whose destructor
 * calls `Finish`, and that resumes the awaiters. A state without a frame is finished directly.
 */
#include "core/task.h"

#include <algorithm>
#include <stdexcept>

#include "core/app_run.h"
#include "core/clock.h"
#include "core/log.h"
#include "core/object_store.h"
#include "core/scheduler.h"

namespace Mirrorling {
namespace Detail {

TaskState::~TaskState() {
    if (failure && !_failureSeen) Log::Exception(failure);
}

void TaskState::Begin(std::coroutine_handle<> frame, EndsWith endsWith, const Owner* owner) {
    Scheduler::Current().NoteStarted(*this);
    _frame = frame;
    _endsWith = endsWith;
    if (!owner) return;
    _owner = owner->GetAnchor();
    Link(_owner, false);
    ++_owner->pins;
}

bool TaskState::IsCancelled() const {
    if (cancelRequested) return true;
    switch (_endsWith) {
        case EndsWith::Nothing: return false;
        case EndsWith::Owner: return _owner && _owner->destroyed;
        // The task follows its awaiter only while one handle and one awaiter exist, since a second
        // of either may still want the result. Waits awaiting waits are followed up the chain.
        case EndsWith::Awaiter: return tasks == 1 && awaiters.size() == 1 && awaiters.front()->IsCancelled();
    }
}

void TaskState::Resume() {
    if (done) return;
    if (IsCancelled()) return Abort();
    const Counted<TaskState> keep(this);
    _frame.resume();
}

void TaskState::Abort() {
    const Counted<TaskState> keep(this);
    // Destroying the frame reaches `Finish` through the promise. A `Completion` has no frame, so
    // it must be called here.
    if (_frame) {
        _frame.destroy();
    } else {
        Finish();
    }
}

void TaskState::Finish() {
    if (std::exchange(done, true)) return;
    const Counted<TaskState> keep(this);
    // Held in a local so that the owner is released only on return, after it is unlinked and the
    // awaiters have run.
    const auto keepOwner = std::exchange(sharedOwner, nullptr);
    if (std::exchange(_frame, nullptr)) Scheduler::Current().NoteEnded(*this);
    if (Anchor* owner = std::exchange(_owner, nullptr)) {
        if (--owner->pins == 0 && owner->holders == 0) ObjectStore::NoteUnheld(*owner);
        Unlink(owner, false);
    }
    const auto waiting = std::exchange(awaiters, {});
    if (!AppRun::Exists() || Scheduler::Current().IsStopped()) return;
    for (const auto& awaiter : waiting) awaiter->Resume();
}

void TaskState::RethrowFailure() {
    if (!done) throw std::logic_error("The task is not done");
    _failureSeen = true;
    if (failure) std::rethrow_exception(failure);
    if (!succeeded) throw Cancelled();
}

void FrameAwaiter::Enqueue(const Counted<TaskState>& state) const {
    Scheduler::Current().Enqueue(point, state);
}

void Abandon(TaskState& state) {
    if (state.done || !AppRun::Exists()) return;
    // Only a mark: the queued `Resume` sees it next frame and aborts, so awaiters don't run inside
    // the caller's destructor.
    state.cancelRequested = true;
    Scheduler::Current().Enqueue(FramePoint::Next, &state);
}

}  // namespace Detail

Wait WaitFrames(std::uint64_t count) {
    for (; count > 0; --count) co_await NextFrame();
}

Wait WaitWhile(std::function<bool()> condition) {
    while (condition()) co_await NextFrame();
}

Wait Delay(double seconds, Cancellation cancellation) {
    const double end = Clock::Now() + seconds;
    while (Clock::Now() < end && !cancellation.IsCancelled()) co_await NextFrame();
    // Thrown here, it becomes the task's failure and reaches whoever awaits the delay.
    if (cancellation.IsCancelled()) throw Cancelled();
}

}  // namespace Mirrorling
