/*
 * Pins down what a raise does when its handlers change the list, destroy their owner or throw. The
 * handlers add to counters, so the totals show which of them were called and with what.
 */
#include "core/callback_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log.h"

namespace Mirrorling {
namespace {

struct Counter : Owner {
    void Add(int amount) { total += amount; }
    void AddOne() { ++total; }
    void Fail(int) { throw std::runtime_error("the counter is full"); }

    int total = 0;
};

TEST(CallbackList, ARaiseCallsTheHandlersThatWereThereWhenItBegan) {
    CallbackList<int> list;
    Counter leaving, coming;
    // A null owner ties the handler to no object's lifetime, and a handler may ignore the raise's
    // arguments.
    list.Add(nullptr, [&] {
        list.Remove(&leaving, &Counter::Add);
        list.Add(&coming, &Counter::AddOne);
    });
    list.Add(&leaving, &Counter::Add);
    list.Add(&leaving, &Counter::AddOne);

    list(10);
    // Add was removed during this raise but still ran: 10 + 1 = 11. In the next raise only AddOne
    // is left, which gives 12.
    EXPECT_EQ(leaving.total, 11);
    EXPECT_EQ(coming.total, 0);
    list(10);
    EXPECT_EQ(leaving.total, 12);
    EXPECT_EQ(coming.total, 1);
}

// Unlike a removal by hand, the owner's end takes effect within the running raise, so the second
// handler is skipped.
TEST(CallbackList, AHandlerGoesWithItsOwnerEvenDuringARaise) {
    CallbackList<> list;
    auto owner = std::make_unique<Counter>();
    list.Add(owner.get(), [&] { owner.reset(); });
    list.Add(owner.get(), [] { FAIL() << "called after its owner's end"; });
    list();
    EXPECT_TRUE(list.Empty());
}

TEST(CallbackList, AFailingHandlerIsLoggedAndTheOthersAreStillCalled) {
    std::vector<std::string> logged;
    const Log::Listener listener([&](Log::Level, std::string_view line) { logged.emplace_back(line); });
    CallbackList<int> list;
    Counter before, after;
    list.Add(&before, &Counter::Add);
    list.Add(nullptr, [](int) { throw std::runtime_error("the preview cannot read its file"); });
    list.Add(&before, &Counter::Fail);
    list.Add(&after, &Counter::Add);

    EXPECT_NO_THROW(list(2));
    EXPECT_EQ(before.total, 2);
    EXPECT_EQ(after.total, 2);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("the preview cannot read its file"), std::string::npos);
    EXPECT_NE(logged[1].find("the counter is full"), std::string::npos);
}

}  // namespace
}  // namespace Mirrorling
