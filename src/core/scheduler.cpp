/*
 * Drives an app run's time, coroutines and worker threads. BeginFrame moves the clock on and
 * brings up the tasks due, and ResumeTasks delivers finished jobs and mail before resuming them.
 * Workers only run jobs and queue the results, which DeliverJobs hands over from the frame loop.
 * Stop must come before the run's threads and queues go away.
 */
#include "core/scheduler.h"

#include <atomic>
#include <chrono>

#include "core/app_run.h"
#include "core/clock.h"
#include "core/log.h"

namespace Mirrorling {
namespace {

constexpr std::size_t kWorkerCount = 4;
constexpr double kLongestDelta = 0.25;

std::atomic<int> outsideWorkCount = 0;

}  // namespace

struct Mailbox::Box {
    std::mutex mutex;
    std::vector<std::function<void()>> letters;
    bool closed = false;

    // Empties the box under the lock but leaves running the letters to the caller, so a letter may
    // post another without a deadlock. That one waits for the next delivery.
    std::vector<std::function<void()>> TakeAll() {
        const std::lock_guard lock(mutex);
        return std::exchange(letters, {});
    }
};

Mailbox Mailbox::OfMainThread() {
    return Scheduler::Current().GetMailbox();
}

void Mailbox::Post(std::function<void()> letter) const {
    const std::lock_guard lock(_box->mutex);
    if (!_box->closed) _box->letters.push_back(std::move(letter));
}

OutsideWork::OutsideWork() {
    ++outsideWorkCount;
}
OutsideWork::~OutsideWork() {
    --outsideWorkCount;
}
bool OutsideWork::Any() {
    return outsideWorkCount > 0;
}

void Detail::Submit(std::unique_ptr<Job> job) {
    Scheduler::Current().Submit(std::move(job));
}

double Clock::Now() {
    return Scheduler::Current().GetTime().now;
}
float Clock::Delta() {
    return Scheduler::Current().GetTime().delta;
}
std::uint64_t Clock::Frame() {
    return Scheduler::Current().GetTime().frame;
}
double Clock::Utc() {
    return Scheduler::Current().GetTime().startUtc + Now();
}
void Clock::MoveUtcOn(double seconds) {
    Scheduler::Current().MoveUtcOn(seconds);
}

Scheduler::Scheduler() : _mail(std::make_shared<Mailbox::Box>()) {
    _time.startUtc = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Scheduler::~Scheduler() = default;

Scheduler& Scheduler::Current() {
    return AppRun::Current().Tasks();
}

void Scheduler::BeginFrame(double seconds) {
    ++_time.frame;
    _time.now += seconds;
    // Only the delta is capped: a frame of 2 seconds moves now by 2 but gives a delta of 0.25.
    _time.delta = static_cast<float>(std::min(seconds, kLongestDelta));
    // ResumeTasks has left _thisFrame empty, so the swap also gives _nextFrame a fresh list. Tasks
    // that wait again while being resumed land there and not in the list being walked.
    _thisFrame.swap(_nextFrame);
}

void Scheduler::Enqueue(Detail::FramePoint point, Detail::Counted<Detail::TaskState> task) {
    (point == Detail::FramePoint::Next ? _nextFrame : _endOfFrame).push_back(std::move(task));
}

void Scheduler::ResumeTasks() {
    DeliverJobs();
    DeliverMail();
    // The slot is emptied first, and the temporary keeps the task alive until Resume returns.
    for (auto& task : _thisFrame) std::exchange(task, nullptr)->Resume();
    _thisFrame.clear();
}

void Scheduler::ResumeEndOfFrame() {
    for (const auto& task : std::exchange(_endOfFrame, {})) task->Resume();
}

void Scheduler::DeliverMail() {
    for (const auto& letter : _mail->TakeAll()) Log::Guard(letter);
}

void Scheduler::DeliverJobs() {
    std::unique_lock lock(_jobsMutex);
    if (_finishedJobs.empty()) return;
    Jobs finished = std::exchange(_finishedJobs, {});
    // Finish runs without the lock, so whatever it sets off may call Submit, which takes the same
    // mutex.
    lock.unlock();
    for (auto& job : finished) {
        const auto state = job->state;
        state->failure = job->failure;
        state->succeeded = !job->failure;
        // The job is freed before its state finishes; the state was copied out above to outlive
        // it.
        job.reset();
        state->Finish();
    }
}

void Scheduler::Submit(std::unique_ptr<Detail::Job> job) {
    if (_stopped) return;
    // The pool grows by one thread per submission until it has four.
    if (_workers.size() < kWorkerCount) _workers.emplace_back(&Scheduler::Work, this);
    const std::lock_guard lock(_jobsMutex);
    _queuedJobs.push_back(std::move(job));
    ++_unfinishedJobs;
    _jobsChanged.notify_one();
}

void Scheduler::Work() {
    std::unique_lock lock(_jobsMutex);
    while (true) {
        _jobsChanged.wait(lock, [this] { return _stopped || !_queuedJobs.empty(); });
        if (_stopped) return;
        auto job = std::move(_queuedJobs.front());
        _queuedJobs.pop_front();
        lock.unlock();
        try {
            job->Run();
        } catch (...) {
            // An exception must not leave the thread, so it travels with the job and becomes the
            // state's failure.
            job->failure = std::current_exception();
        }
        lock.lock();
        _finishedJobs.push_back(std::move(job));
        // Counted down under the same lock as the push, so FinishJobs sees every result once the
        // count is zero.
        --_unfinishedJobs;
        _jobFinished.notify_one();
    }
}

bool Scheduler::FinishJobs() {
    std::unique_lock lock(_jobsMutex);
    // Stopping also ends the wait, since jobs still queued then never run and the count would stay
    // above zero.
    _jobFinished.wait(lock, [this] { return _stopped || _unfinishedJobs == 0; });
    return !_finishedJobs.empty();
}

void Scheduler::Stop() {
    {
        // Setting the flag under the mutex keeps a worker from missing the wake-up between its
        // check and its wait.
        const std::scoped_lock lock(_jobsMutex, _mail->mutex);
        _stopped = true;
        _mail->closed = true;
    }
    _jobsChanged.notify_all();
    for (std::thread& worker : std::exchange(_workers, {})) worker.join();
    _queuedJobs.clear();
    _finishedJobs.clear();
    _mail->TakeAll();
}

// Takes the first running task afresh each round, as an abort may change the set. The loop ends
// only if every aborted task leaves through NoteEnded.
void Scheduler::EndAllTasks() {
    while (!_running.empty()) (*_running.begin())->Abort();
    _nextFrame.clear();
    _thisFrame.clear();
    _endOfFrame.clear();
}

}  // namespace Mirrorling
