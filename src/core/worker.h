#pragma once

#include <functional>
#include <memory>

#include "core/task.h"

namespace Mirrorling {

/// Lets another thread hand work to the main thread. Take it there; then copy and use it anywhere.
class Mailbox {
public:
    static Mailbox OfMainThread();

    /// Runs the letter in a later frame, in posting order; drops it when the app run has ended.
    void Post(std::function<void()> letter) const;

private:
    friend class Scheduler;
    struct Box;

    explicit Mailbox(std::shared_ptr<Box> box) : _box(std::move(box)) {}

    std::shared_ptr<Box> _box;
};

/// Marks work that takes real time, such as a transfer, for as long as it lives. Whoever steps a virtual clock gives
/// such work time to finish.
class OutsideWork {
public:
    OutsideWork();
    OutsideWork(const OutsideWork&) : OutsideWork() {}
    OutsideWork& operator=(const OutsideWork&) = default;
    ~OutsideWork();

    static bool Any();
};

namespace Detail {

struct Job {
    virtual ~Job() = default;
    virtual void Run() = 0;

    Counted<TaskState> state;
    std::exception_ptr failure;
    OutsideWork mark;
};

void Submit(std::unique_ptr<Job> job);

}  // namespace Detail

/// Runs `work` on the worker pool and gives its result or failure on the main thread, where `work` is also destroyed.
/// Capture by value, and touch no `Ref`, task, service or object inside it.
template <class Work, class Result = std::invoke_result_t<Work&>>
Task<Result> RunOnWorker(Work work) {
    struct WorkJob final : Detail::Job {
        explicit WorkJob(Work&& work) : work(std::move(work)) { state = new Detail::TaskResult<Result>; }
        void Run() override {
            if constexpr (std::is_void_v<Result>) {
                work();
            } else {
                static_cast<Detail::TaskResult<Result>*>(state.Get())->value.emplace(work());
            }
        }
        Work work;
    };
    auto job = std::make_unique<WorkJob>(std::move(work));
    Task<Result> task(job->state.Get());
    Detail::Submit(std::move(job));
    return task;
}

}  // namespace Mirrorling
