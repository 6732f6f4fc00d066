#include "core/callback_list.h"

#include <gtest/gtest.h>

#include <memory>

namespace Mirrorling {
namespace {

struct Counter : Owner {
    void Add(int amount) { total += amount; }
    void AddOne() { ++total; }

    int total = 0;
};

TEST(CallbackList, ARaiseCallsTheHandlersThatWereThereWhenItBegan) {
    CallbackList<int> list;
    Counter leaving, coming;
    list.Add(nullptr, [&] {
        list.Remove(&leaving, &Counter::Add);
        list.Add(&coming, &Counter::AddOne);
    });
    list.Add(&leaving, &Counter::Add);
    list.Add(&leaving, &Counter::AddOne);

    list(10);
    EXPECT_EQ(leaving.total, 11);
    EXPECT_EQ(coming.total, 0);
    list(10);
    EXPECT_EQ(leaving.total, 12);
    EXPECT_EQ(coming.total, 1);
}

TEST(CallbackList, AHandlerGoesWithItsOwnerEvenDuringARaise) {
    CallbackList<> list;
    auto owner = std::make_unique<Counter>();
    list.Add(owner.get(), [&] { owner.reset(); });
    list.Add(owner.get(), [] { FAIL() << "called after its owner's end"; });
    list();
    EXPECT_TRUE(list.Empty());
}

}  // namespace
}  // namespace Mirrorling
