#include <gmock/gmock.h>

#include "framework/patterns/collector.h"
#include "framework/patterns/librarian.h"
#include "framework/patterns/queue_manager.h"
#include "support/test_app.h"

namespace Tessaro::Patterns {
namespace {

using testing::ElementsAre;

class Lamp final : public Controller<Lamp> {};

/// Succeeds for even numbers.
class Sorter final : public QueueManager<Sorter, int> {
public:
    Sorter() { maxTry = 2; }
    std::vector<int> tried, done;

private:
    Task<bool> Execution(int item) override {
        tried.push_back(item);
        co_return item % 2 == 0;
    }
    void AfterExecution(const int& item) override { done.push_back(item); }
};

TEST(Patterns, TheNewestControllerAndTheOldestManagerWin) {
    TestApp app;
    SceneObject::Create("First")->AddComponent<Lamp>();
    const auto second = SceneObject::Create("Second")->AddComponent<Lamp>();
    EXPECT_EQ(Lamp::Instance(), second);
    EXPECT_TRUE(app.Logged("Instantiate second Controller of type Tessaro.Patterns.Lamp"));

    const auto sorter = Sorter::Instance();
    EXPECT_EQ(sorter->Name(), "Tessaro.Patterns.Sorter_Manager");
    SceneObject::Create("Spare")->AddComponent<Sorter>();
    app.Step();
    EXPECT_FALSE(app.Find("Spare"));
    EXPECT_EQ(Sorter::Instance(), sorter);
}

TEST(Patterns, AQueueDropsAnItemAfterItsRetriesAndGoesOn) {
    TestApp app;
    const auto sorter = Sorter::Instance();
    sorter->AddToQueue(1, 0);
    sorter->AddToQueue(2, 1);
    app.Step(10);
    sorter->AddToQueue(4, 0);
    app.Step(10);
    EXPECT_THAT(sorter->tried, ElementsAre(1, 1, 1, 2, 4));
    EXPECT_THAT(sorter->done, ElementsAre(2, 4));
}

TEST(Patterns, ACollectorFiltersAndClampsItsRanges) {
    TestApp app;
    const auto root = SceneObject::Create("root");
    for (const char* name : {"a", "b", "c"}) SceneObject::Create(name, &root->GetTransform())->SetActive(*name != 'b');
    const auto collector = root->AddComponent<Collector<Transform>>();
    std::string seen;
    const auto note = [&](Ref<Transform> item) { seen += item->Name(); };
    const auto isChild = [](const Transform& item) { return item.Parent() != nullptr; };

    collector->ExecuteForLast(note);
    collector->CollectChildren(true, isChild);
    collector->CollectFromScene(false, isChild);
    collector->ExecuteForRange(2, 1, note);
    collector->ExecuteForRange(-5, 100, note);
    EXPECT_EQ(seen, "abcac");
}

TEST(Patterns, ALibrarianReplacesARecordOnlyWhenTold) {
    TestApp app;
    Librarian<int>::AddRecord("id", 1, false);
    Librarian<int>::AddRecord("id", 2, false);
    EXPECT_EQ(Librarian<int>::List()["id"], 1);
    Librarian<int>::AddRecord("id", 3, true);
    EXPECT_EQ(Librarian<int>::List()["id"], 3);
}

}  // namespace
}  // namespace Tessaro::Patterns
