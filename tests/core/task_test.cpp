/*
 * Checks how coroutines start, resume, fail and get cancelled, and what outlives a destroyed
 * object or a restarted app. The tests start tasks, advance the app with Step or Await, then look
 * at the results. The small coroutines and the component at the top are probes that the tests
 * share.
 */
#include <gmock/gmock.h>

#include <thread>

#include "core/clock.h"
#include "core/object_store.h"
#include "core/worker.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

using testing::ElementsAre;

Task<std::string> TextAfter(int frames) {
    co_await WaitFrames(frames);
    // Too long for the string's internal buffer, so the result owns heap memory that sharing
    // between awaiters has to respect.
    co_return "a text that is too long to be kept inside the string";
}

// Takes the task by value, so the coroutine frame holds its own handle while it waits.
Task<std::string> Forward(Task<std::string> task) {
    co_return co_await task;
}

Task<> FailNextFrame() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

class Sleeper final : public SceneComponent {
public:
    Task<bool> AskLater() {
        co_await WaitFrames(3);
        // Runs after the test has destroyed the object, so `_word` is readable only if the pending
        // task keeps the component in memory.
        co_return IsDestroyed() && _word == "still readable";
    }
    Routine<> CountFrames(int* count) {
        for (;; ++*count) co_await NextFrame();
    }
    Routine<> WaitForEver() {
        co_await WaitWhile([this] { return !GetObject().Name().empty(); });
    }

private:
    std::string _word = "still readable";
};

struct Link final : DataAsset {
    Ref<Link> next;
};

TEST(Task, StartsAtOnceAndGivesItsResultToEveryAwaiter) {
    TestApp app;
    EXPECT_TRUE(TextAfter(0).IsDone());

    const auto task = TextAfter(2);
    // Both wait before the result exists; if the first awaiter moved the text out, the second
    // would get an empty one.
    const auto first = Forward(task), second = Forward(task);
    app.Step();
    EXPECT_FALSE(task.IsDone());
    app.Step();
    EXPECT_FALSE(first.Result().empty());
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(Forward(task).Result(), first.Result());
}

TEST(Task, AFailureIsLoggedOnlyWhenNobodyAwaitsIt) {
    TestApp app;
    EXPECT_THROW(app.Await(FailNextFrame()), std::runtime_error);
    EXPECT_THAT(app.TakeErrors(), testing::IsEmpty());
    // The returned task is dropped at once, so the log is the one place where the exception can
    // surface.
    FailNextFrame();
    app.Step();
    EXPECT_THAT(app.TakeErrors(), ElementsAre("boom"));
}

TEST(Task, AMemberTaskOutlivesItsObjectAndARoutineEndsWithIt) {
    TestApp app;
    const auto sleeper = SceneObject::Create("Sleeper")->AddComponent<Sleeper>();
    int frames = 0;
    const auto asked = sleeper->AskLater();
    const auto counting = sleeper->CountFrames(&frames), waiting = sleeper->WaitForEver();
    const std::size_t objects = ObjectStore::Current().Count();

    Destroy(&sleeper->GetObject());
    EXPECT_TRUE(app.Await(asked));
    // The count starts at 0 and still rises once after Destroy, then the routine is cancelled
    // while AskLater runs on.
    EXPECT_EQ(frames, 1);
    EXPECT_THROW(counting.Result(), Cancelled);
    EXPECT_THROW(waiting.Result(), Cancelled);
    EXPECT_EQ(ObjectStore::Current().Count(), objects - 3);
}

TEST(Task, DelaysFollowTheClockAndCanBeCancelled) {
    TestApp app;
    app.Await(Delay(15));
    // A frame is 1/60 s, so the tolerance allows the delay to end about one frame late.
    EXPECT_NEAR(Clock::Now(), 15, 0.02);

    const Cancellation cancellation;
    const auto delay = Delay(100, cancellation);
    cancellation.Cancel();
    EXPECT_THROW(app.Await(delay, 0.1), Cancelled);

    // The Completion is a temporary that dies on this line, leaving a task that no one can
    // complete.
    const auto abandoned = Completion<int>().GetTask();
    EXPECT_THROW(app.Await(abandoned, 0.1), Cancelled);
}

TEST(Task, WorkRunsOnAnotherThreadAndEndsOnTheMainOne) {
    TestApp app;
    EXPECT_NE(app.Await(RunOnWorker([] { return std::this_thread::get_id(); })), std::this_thread::get_id());
    EXPECT_THROW(app.Await(RunOnWorker([] { throw std::range_error("far"); })), std::range_error);

    std::thread::id delivered;
    // The mailbox is captured here, on the main thread, before the lambda moves to the worker.
    app.Await(
        RunOnWorker([&, box = Mailbox::OfMainThread()] { box.Post([&] { delivered = std::this_thread::get_id(); }); }));
    EXPECT_EQ(delivered, std::this_thread::get_id());
}

TEST(AppRun, AnAssetGoesWithItsLastHandleAndNothingOutlivesTheRun) {
    TestApp app;
    const WeakRef<Link> dropped = Create<Link>();
    const Ref<Link> cycle = Create<Link>();
    // The asset now holds itself, so dropping handles can't free it; only the restart does.
    cycle->next = cycle;
    AppState<std::string>() = "first run";
    const auto pending = TextAfter(100);

    app.Step();
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(cycle);

    app.Restart();
    EXPECT_FALSE(cycle);
    EXPECT_TRUE(pending.HasFailed());
    EXPECT_EQ(AppState<std::string>(), "");
}

}  // namespace
}  // namespace Mirrorling
