/*
 * Keeps the entries in a list, in order of insertion, and a sorted index from each key to its list
 * node. Lookups go through the index and iteration through the list, so both must change together.
 */
#pragma once

#include <list>
#include <map>
#include <stdexcept>
#include <utility>

namespace Mirrorling {

/// A dictionary that keeps insertion order. References to its values stay valid until they are erased.
template <class Key, class T>
class OrderedMap {
public:
    using Entry = std::pair<const Key, T>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        // A repeated key keeps its first position and takes the last value: a=1, b=2, a=3 gives
        // a=3, b=2.
        for (const auto& [key, value] : entries) (*this)[key] = value;
    }
    // Rebuilt entry by entry, since a copied index would still point into the other map's list.
    OrderedMap(const OrderedMap& other) {
        for (const auto& [key, value] : other) (*this)[key] = value;
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap other) noexcept {
        // Swapping lists keeps iterators to their elements valid, so the swapped indexes still
        // fit.
        _entries.swap(other._entries);
        _index.swap(other._index);
        return *this;
    }

    T& operator[](const Key& key) {
        if (T* found = Find(key)) return *found;
        return _index.emplace(key, _entries.emplace(_entries.end(), key, T())).first->second->second;
    }

    T* Find(const Key& key) { return const_cast<T*>(std::as_const(*this).Find(key)); }
    const T* Find(const Key& key) const {
        const auto found = _index.find(key);
        return found == _index.end() ? nullptr : &found->second->second;
    }
    bool Contains(const Key& key) const { return _index.contains(key); }

    bool Erase(const Key& key) {
        const auto node = _index.extract(key);
        // The list entry goes last, so the key passed in may itself be a reference into that
        // entry.
        if (node) _entries.erase(node.mapped());
        return bool(node);
    }
    void Clear() { *this = {}; }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::list<Entry> _entries;
    std::map<Key, typename std::list<Entry>::iterator> _index;
};

}  // namespace Mirrorling
