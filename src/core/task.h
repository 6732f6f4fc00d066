#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/ref.h"

namespace Mirrorling {

/// What awaiting a cancelled task throws. It is never logged and is no `std::exception`, so that a handler of failures
/// lets it pass.
struct Cancelled {};

template <class T = void>
class Task;

namespace Detail {

/// When a coroutine is destroyed instead of resumed, apart from being cancelled.
enum class EndsWith { Nothing, Owner, Awaiter };

class TaskState {
public:
    virtual ~TaskState();

    void Begin(std::coroutine_handle<> frame, EndsWith endsWith, const Owner* owner);
    void Resume();
    /// Marks the task done and resumes its awaiters. With no result and no failure it counts as cancelled.
    void Finish();
    /// Destroys a suspended coroutine.
    void Abort();
    bool IsCancelled() const;
    void RethrowFailure();

    std::uint32_t references = 0;
    std::uint32_t tasks = 0;  // how many `Task`s can still read the result
    bool done = false, succeeded = false, cancelRequested = false;
    std::exception_ptr failure;
    std::vector<Counted<TaskState>> awaiters;
    std::shared_ptr<const void> sharedOwner;

private:
    std::coroutine_handle<> _frame;
    Anchor* _owner = nullptr;
    EndsWith _endsWith = EndsWith::Nothing;
    bool _failureSeen = false;
};

template <class T>
struct TaskResult : TaskState {
    std::optional<T> value;
};
template <>
struct TaskResult<void> : TaskState {};

class PromiseBase {
public:
    explicit PromiseBase(TaskState* state) : state(state) {}
    ~PromiseBase() { state->Finish(); }

    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->failure = std::current_exception(); }

    Counted<TaskState> state;
};

template <class T>
struct ReturningPromise : PromiseBase {
    ReturningPromise() : PromiseBase(new TaskResult<T>) {}
    template <class U = T>
    void return_value(U&& value) {
        static_cast<TaskResult<T>*>(state.Get())->value.emplace(std::forward<U>(value));
        state->succeeded = true;
    }
};
template <>
struct ReturningPromise<void> : PromiseBase {
    ReturningPromise() : PromiseBase(new TaskResult<void>) {}
    void return_void() { state->succeeded = true; }
};

template <class Result, class T, EndsWith Ends>
class Promise : public ReturningPromise<T> {
public:
    Promise() { Begin(nullptr); }
    /// For a member coroutine, `self` is its object.
    template <class Self, class... Args>
    explicit Promise(Self& self, Args&...) {
        if constexpr (requires { self.weak_from_this(); }) this->state->sharedOwner = self.weak_from_this().lock();
        if constexpr (std::is_convertible_v<Self*, const Owner*>) {
            Begin(&self);
        } else {
            Begin(nullptr);
        }
    }

    Result get_return_object() { return Result(this->state.Get()); }

private:
    void Begin(const Owner* owner) {
        this->state->Begin(std::coroutine_handle<Promise>::from_promise(*this), Ends, owner);
    }
};

enum class FramePoint { Next, End };

struct FrameAwaiter {
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiter) const {
        Enqueue(awaiter.promise().state);
    }
    void await_resume() const {}
    void Enqueue(const Counted<TaskState>& state) const;

    FramePoint point;
};

/// Cancels an unfinished task on the next frame.
void Abandon(TaskState& state);

}  // namespace Detail

/// A coroutine that starts at once and always resumes on the main thread. Any number of callers can await it, any
/// number of times; one that nobody awaits logs its failure. A member coroutine of an `Object` keeps the object's
/// memory alive and can ask `IsDestroyed()`; one of a class with `enable_shared_from_this` keeps that alive.
/// Take parameters by value, and never write a capturing coroutine lambda.
template <class T>
class Task {
public:
    using promise_type = Detail::Promise<Task, T, Detail::EndsWith::Nothing>;

    /// No task. Awaiting an empty `Task<>` completes at once.
    Task() = default;
    explicit Task(Detail::TaskState* state) : _state(state) {
        if (_state) ++_state->tasks;
    }
    Task(const Task& other) : Task(other._state.Get()) {}
    Task(Task&&) noexcept = default;
    Task& operator=(Task other) noexcept {
        std::swap(_state, other._state);
        return *this;
    }
    ~Task() {
        if (_state) --_state->tasks;
    }

    explicit operator bool() const { return bool(_state); }
    bool IsDone() const { return _state && _state->done; }
    bool IsRunning() const { return _state && !_state->done && !_state->IsCancelled(); }
    bool HasFailed() const { return IsDone() && !_state->succeeded; }

    /// The coroutine runs no further than its current wait. What it waits for goes on.
    void Cancel() const {
        if (_state) _state->cancelRequested = true;
    }

    /// The result of a task that is done; throws its failure. A result that can't be copied can be taken once.
    T Result() const { return Take(false); }

    struct Awaiter;
    Awaiter operator co_await() const& { return {*this}; }
    Awaiter operator co_await() && { return {std::move(*this)}; }

private:
    T Take(bool lastReader) const {
        if constexpr (std::is_void_v<T>) {
            if (_state) _state->RethrowFailure();
        } else {
            if (!_state) throw Cancelled();
            _state->RethrowFailure();
            T& value = *static_cast<Detail::TaskResult<T>*>(_state.Get())->value;
            if constexpr (std::is_copy_constructible_v<T>) {
                if (!lastReader) return value;
            }
            return std::move(value);
        }
    }

    Detail::Counted<Detail::TaskState> _state;
};

template <class T>
struct Task<T>::Awaiter {
    bool await_ready() const { return !task || task.IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiter) const {
        task._state->awaiters.push_back(awaiter.promise().state);
    }
    T await_resume() const { return task.Take(task && task._state->tasks == 1); }

    Task task;
};

/// A member coroutine that ends with its object: once that is destroyed, the routine is never resumed. Most of a
/// component's coroutines should be routines.
template <class T = void>
class Routine : public Task<T> {
public:
    using promise_type = Detail::Promise<Routine, T, Detail::EndsWith::Owner>;
    using Task<T>::Task;
};

/// A task that only waits, and so stops when the coroutine that awaits it is cancelled.
class Wait : public Task<> {
public:
    using promise_type = Detail::Promise<Wait, void, Detail::EndsWith::Awaiter>;
    using Task<>::Task;
};

/// The producing side of a task that a callback completes. Copies share the task; only the first outcome counts, and
/// dropping the last copy before any cancels it. Main thread only: other threads go through a `Mailbox`.
template <class T = void>
class Completion {
public:
    Completion() : _shared(std::make_shared<Shared>()) {}

    Task<T> GetTask() const { return _shared->task; }
    bool IsDone() const { return _shared->state->done; }

    template <class... Value>
    void Resolve(Value&&... value) const {
        if (IsDone()) return;
        if constexpr (!std::is_void_v<T>) _shared->state->value.emplace(std::forward<Value>(value)...);
        _shared->state->succeeded = true;
        _shared->state->Finish();
    }
    void Fail(std::exception_ptr failure) const {
        if (IsDone()) return;
        _shared->state->failure = std::move(failure);
        _shared->state->Finish();
    }

private:
    struct Shared {
        ~Shared() { Detail::Abandon(*state); }

        Detail::TaskResult<T>* state = new Detail::TaskResult<T>;
        Task<T> task{state};
    };

    std::shared_ptr<Shared> _shared;
};

/// A flag that its copies share, for asking work to stop.
class Cancellation {
public:
    void Cancel() const { *_cancelled = true; }
    bool IsCancelled() const { return *_cancelled; }

private:
    std::shared_ptr<bool> _cancelled = std::make_shared<bool>(false);
};

/// Resumes in the next frame, after the components' update.
[[nodiscard]] inline Detail::FrameAwaiter NextFrame() {
    return {Detail::FramePoint::Next};
}
/// Resumes when the frame has been drawn.
[[nodiscard]] inline Detail::FrameAwaiter EndOfFrame() {
    return {Detail::FramePoint::End};
}

[[nodiscard]] Wait WaitFrames(std::uint64_t count);
/// Tests the condition at once and then every frame.
[[nodiscard]] Wait WaitWhile(std::function<bool()> condition);
/// Seconds on the app's clock. Throws `Cancelled` when cancelled meanwhile.
[[nodiscard]] Wait Delay(double seconds, Cancellation cancellation = {});

}  // namespace Mirrorling
