#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "core/worker.h"

namespace Mirrorling {

/// Keeps the clock, the waiting coroutines and the worker pool of an app run. Only the frame loop calls it.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    static Scheduler& Current();

    void BeginFrame(double seconds);
    /// Delivers what other threads finished or posted, then resumes the coroutines that waited for this frame.
    void ResumeTasks();
    void ResumeEndOfFrame();

    /// Blocks until every job has run, and answers whether any is yet to be delivered. For a virtual clock.
    bool FinishJobs();
    /// Waits for the running jobs. No coroutine is resumed from then on.
    void Stop();
    bool IsStopped() const { return _stopped; }
    void EndAllTasks();

    void NoteStarted(Detail::TaskState& task) { _running.insert(&task); }
    void NoteEnded(Detail::TaskState& task) { _running.erase(&task); }
    void Enqueue(Detail::FramePoint point, Detail::Counted<Detail::TaskState> task);
    void Submit(std::unique_ptr<Detail::Job> job);
    Mailbox GetMailbox() const { return Mailbox(_mail); }

    struct Time {
        double startUtc = 0, now = 0;
        float delta = 0;
        std::uint64_t frame = 0;
    };
    const Time& GetTime() const { return _time; }
    void MoveUtcOn(double seconds) { _time.startUtc += seconds; }

private:
    using Tasks = std::vector<Detail::Counted<Detail::TaskState>>;
    using Jobs = std::deque<std::unique_ptr<Detail::Job>>;

    void Work();
    void DeliverJobs();
    void DeliverMail();

    Time _time;
    std::unordered_set<Detail::TaskState*> _running;
    Tasks _nextFrame, _thisFrame, _endOfFrame;
    std::shared_ptr<Mailbox::Box> _mail;

    std::mutex _jobsMutex;
    std::condition_variable _jobsChanged, _jobFinished;
    int _unfinishedJobs = 0;
    Jobs _queuedJobs, _finishedJobs;
    bool _stopped = false;
    std::vector<std::thread> _workers;
};

}  // namespace Mirrorling
