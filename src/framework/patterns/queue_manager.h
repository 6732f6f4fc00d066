#pragma once

#include <algorithm>
#include <vector>

#include "core/task.h"
#include "framework/patterns/singletons.h"

namespace Tessaro::Patterns {

/// Obsolete. Works off a queue from its front, one try a frame. An item is dropped after `maxTry` retries.
template <class T, class Item>
class QueueManager : public Manager<T> {
public:
    static void Describe(Type<QueueManager>& type) {
        type.Field("maxTry", &QueueManager::maxTry).Field("queue", &QueueManager::queue);
    }

    /// Throws for a position beyond the end.
    void AddToQueue(Item item, std::size_t position) {
        if (position > queue.size()) throw std::out_of_range("The position lies beyond the queue's end");
        queue.insert(queue.begin() + position, std::move(item));
        if (queue.size() == 1) ExecuteQueue();
    }

    /// Removes the first item that the predicate accepts.
    template <class Predicate>
    void RemoveFromQueue(Predicate predicate) {
        if (const auto found = std::ranges::find_if(queue, predicate); found != queue.end()) queue.erase(found);
    }

    /// Starts a pass, unless one is running.
    void ExecuteQueue() {
        if (!_passRunning) RunPass();
    }

protected:
    virtual Task<bool> Execution(Item item) = 0;
    /// Follows a success.
    virtual void AfterExecution(const Item& item) = 0;

    void OnDestroy() override { queue.clear(); }

    int maxTry = 0;
    std::vector<Item> queue;

private:
    Task<> RunPass() {
        struct Running {
            ~Running() { flag = false; }
            bool& flag;
        } running{_passRunning = true};

        for (int tries = 1; !queue.empty(); ++tries) {
            const Item item = queue.front();
            const bool succeeded = co_await Execution(item);
            co_await NextFrame();
            if (succeeded) AfterExecution(item);
            if (!succeeded && tries <= maxTry) continue;
            RemoveFromQueue([&](const Item& queued) { return queued == item; });
            tries = 0;
        }
    }

    bool _passRunning = false;
};

}  // namespace Tessaro::Patterns
