#pragma once

#include <deque>

namespace Vorn::BodyAssistance {

/// The newest few items of a series. Iteration runs from the newest to the oldest.
template <class T>
class Buffer {
public:
    explicit Buffer(size_t capacity) : _capacity(capacity) {}

    void Enqueue(T item) {
        if (_items.size() == _capacity) Dequeue();
        _items.push_front(std::move(item));
    }

    /// Removes the oldest item, which must exist.
    T Dequeue() {
        T oldest = std::move(_items.back());
        _items.pop_back();
        return oldest;
    }

    size_t Count() const { return _items.size(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    size_t _capacity;
    std::deque<T> _items;
};

}  // namespace Vorn::BodyAssistance
