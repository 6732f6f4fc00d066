#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "core/log.h"
#include "core/ref.h"

namespace Mirrorling {

/// An ordered list of handlers. A raise calls the handlers that were there when it began, so they may come and go
/// meanwhile; it allocates nothing. A handler is dropped when its owner is destroyed. One that throws has its failure
/// logged, and the handlers after it are called all the same. A handler may leave out the arguments, and may be a
/// coroutine.
template <class... Args>
class CallbackList {
public:
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Add(T* owner, Method method) {
        void* const target = const_cast<void*>(static_cast<const void*>(owner));
        Writable().push_back({&CallMethod<T, Method>, target, KeyOf(method), owner->GetAnchor(), {}, owner});
    }

    /// A handler that can be removed only by `RemoveAll(owner)`. With a null owner it stays for good.
    template <class Handler>
        requires(!std::is_member_function_pointer_v<Handler>)
    void Add(const Owner* owner, Handler handler) {
        if constexpr (std::is_invocable_v<Handler&, const Args&...>) {
            Append(owner, std::move(handler));
        } else {
            Append(owner, [handler](const Args&...) mutable { handler(); });
        }
    }

    /// Removes the last such handler, if there is one.
    template <class Method>
    void Remove(const Owner* owner, Method method) {
        if (!_handlers) return;
        auto& entries = Writable();
        const auto found = std::find_if(entries.rbegin(), entries.rend(), [&](const Entry& entry) {
            return entry.anchor == owner->GetAnchor() && entry.key == KeyOf(method);
        });
        if (found != entries.rend()) entries.erase(std::next(found).base());
    }

    void RemoveAll(const Owner* owner) {
        std::erase_if(Writable(), [owner](const Entry& entry) { return entry.anchor == owner->GetAnchor(); });
    }

    void Clear() { _handlers = nullptr; }

    bool Empty() const {
        return !_handlers || std::all_of(_handlers->entries.begin(), _handlers->entries.end(), IsDropped);
    }

    void operator()(const Args&... args) const {
        const Detail::Counted<Handlers> snapshot = _handlers;
        if (!snapshot) return;
        const Entry* next = snapshot->entries.data();
        const Entry* const end = next + snapshot->entries.size();
        // One guard for the whole raise, so that a raise in which nothing throws pays nothing for it. After a failure
        // the loop goes on with the handler after the one that threw.
        while (next != end) {
            try {
                for (; next != end; ++next) {
                    if (!IsDropped(*next)) next->call(*next, args...);
                }
            } catch (...) {
                ++next;
                Log::Exception();
            }
        }
    }

private:
    using Key = std::array<std::uintptr_t, 2>;  // the bytes of a pointer to a method

    /// What a raise reads comes first. A method handler is called straight from its entry, any other through
    /// `function`.
    struct Entry {
        void (*call)(const Entry& entry, const Args&... args);
        void* target;
        Key key;
        const Detail::Anchor* anchor;
        std::function<void(const Args&...)> function;
        WeakRef<const Owner> keepsAnchor;
    };

    struct Handlers {
        std::uint32_t references = 0;
        std::vector<Entry> entries;
    };

    /// The anchor of the handlers that have no owner, which are never dropped.
    static inline const Detail::Anchor kOwnerless{};

    static bool IsDropped(const Entry& entry) { return entry.anchor->destroyed; }

    template <class T, class Method>
    static void CallMethod(const Entry& entry, const Args&... args) {
        Method method;
        std::memcpy(&method, entry.key.data(), sizeof method);
        T* const owner = static_cast<T*>(entry.target);
        if constexpr (std::is_invocable_v<Method, T*, const Args&...>) {
            (owner->*method)(args...);
        } else {
            (owner->*method)();
        }
    }

    template <class Method>
    static Key KeyOf(Method method) {
        static_assert(sizeof(Method) == sizeof(Key));
        Key key;
        std::memcpy(key.data(), &method, sizeof key);
        return key;
    }

    static void CallFunction(const Entry& entry, const Args&... args) { entry.function(args...); }

    void Append(const Owner* owner, std::function<void(const Args&...)> function) {
        const Detail::Anchor* anchor = owner ? owner->GetAnchor() : &kOwnerless;
        Writable().push_back({&CallFunction, nullptr, {}, anchor, std::move(function), owner});
    }

    /// The entries, copied first when a raise or another list shares them.
    std::vector<Entry>& Writable() {
        if (!_handlers) _handlers = new Handlers;
        if (_handlers->references > 1) _handlers = new Handlers{0, _handlers->entries};
        std::erase_if(_handlers->entries, IsDropped);
        return _handlers->entries;
    }

    Detail::Counted<Handlers> _handlers;
};

}  // namespace Mirrorling
