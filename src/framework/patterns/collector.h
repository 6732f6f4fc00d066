#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/scene/scene_manager.h"

namespace Tessaro::Patterns {

/// A list of components. `rewrite` replaces the list; otherwise the new items are appended.
template <class T>
class Collector : public SceneComponent {
public:
    using Predicate = std::function<bool(const T&)>;
    using Action = std::function<void(Ref<T>)>;

    static void Describe(Type<Collector>& type) { type.Field("collection", &Collector::collection); }

    int Length() const { return static_cast<int>(collection.size()); }
    Ref<T> GetAtIndex(int index) const { return index >= 0 && index < Length() ? collection[index] : nullptr; }

    /// From this object and its descendants, inactive ones included.
    void CollectChildren(bool rewrite, const Predicate& predicate = {}) {
        CollectRange(Filtered(GetObject().template GetComponentsInChildren<T>(Search::All), predicate), rewrite);
    }
    /// From the active objects of all scenes.
    void CollectFromScene(bool rewrite, const Predicate& predicate = {}) {
        CollectRange(Filtered(SceneManager::Current().FindComponents<T>(), predicate), rewrite);
    }
    void CollectRange(std::vector<Ref<T>> items, bool rewrite) {
        if (rewrite) collection.clear();
        collection.insert(collection.end(), items.begin(), items.end());
    }
    void Collect(Ref<T> item) { collection.push_back(std::move(item)); }
    void Remove(const T* item) {
        const auto found = std::find(collection.begin(), collection.end(), item);
        if (found != collection.end()) collection.erase(found);
    }

    /// These two pass over a destroyed item.
    void ExecuteForLast(const Action& action) const { ExecuteFor(Length() - 1, action); }
    void ExecuteFor(int index, const Action& action) const {
        if (const Ref<T> item = GetAtIndex(index)) action(item);
    }

    void ExecuteForEach(const Action& action) const { ExecuteForRange(0, Length(), action); }
    void ExecuteForEach(const std::function<void(Ref<T>, int)>& action) const {
        for (int index = 0; index < Length(); ++index) action(collection[index], index);
    }
    /// From `start` up to, not including, `end`; both are clamped.
    void ExecuteForRange(int start, int end, const Action& action) const {
        for (int index = std::max(start, 0); index < std::min(end, Length()); ++index) action(collection[index]);
    }

private:
    static std::vector<Ref<T>> Filtered(std::vector<Ref<T>> items, const Predicate& predicate) {
        if (predicate) std::erase_if(items, [&](const Ref<T>& item) { return !predicate(*item); });
        return items;
    }

    std::vector<Ref<T>> collection;
};

}  // namespace Tessaro::Patterns
