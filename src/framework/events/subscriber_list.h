#pragma once

#include <optional>
#include <string>

#include "core/callback_list.h"
#include "core/maths.h"
#include "core/object.h"
#include "framework/namespaces.h"

namespace Tessaro::Patterns::DataAssets {

/// What a channel needs to know of its payload: how the last value is kept, and whether a value is empty.
template <class T>
struct Payload {
    using Last = T;

    static Last Initial() {
        if constexpr (std::same_as<T, Quat>) return Quat(0, 0, 0, 0);
        return T{};
    }
    static bool IsEmpty(const T& value) {
        if constexpr (std::is_class_v<T> && std::is_constructible_v<bool, const T&>) return !value;
        return false;
    }
};

/// Absent text differs from "": it is not bridged. Handlers see it as "", and the last value tells the two apart.
template <>
struct Payload<std::string> {
    using Last = std::optional<std::string>;

    /// Known by its address.
    static inline const std::string kAbsent;

    static Last Initial() { return std::nullopt; }
    static bool IsEmpty(const std::string& value) { return &value == &kAbsent; }
};

/// One list of a channel. Every raise remembers the value before it calls a handler, so the last value is up to date
/// inside every handler, however the list was raised.
template <class T>
class SubscriberList : private CallbackList<T> {
public:
    using LastValue = typename Payload<T>::Last;

    /// The handlers of a moment, for a raise that is to reach just these however late it comes. Like a raise of the
    /// list itself, it remembers the value first.
    class Snapshot {
    public:
        void operator()(T value) const { _list->Deliver(value, _handlers); }

    private:
        friend SubscriberList;
        explicit Snapshot(const SubscriberList& list) : _list(&list), _handlers(list) {}

        const SubscriberList* _list;
        CallbackList<T> _handlers;
    };

    SubscriberList() = default;
    SubscriberList(const SubscriberList&) = delete;
    SubscriberList& operator=(const SubscriberList&) = delete;

    using CallbackList<T>::Add;
    using CallbackList<T>::Remove;
    using CallbackList<T>::RemoveAll;

    /// By value, so that every handler sees the same value even when one of them changes where it came from.
    void operator()(T value) const { Deliver(value); }
    void RaiseAbsent() const
        requires std::same_as<T, std::string>
    {
        Deliver(Payload<T>::kAbsent);
    }

    Snapshot TakeSnapshot() const { return Snapshot(*this); }

    const LastValue& Last() const { return _last; }
    void ForgetLast() { _last = Payload<T>::Initial(); }
    void CopyLastFrom(const SubscriberList& other) { _last = other._last; }

    /// Passes every value that isn't empty on to `other`, a list of `otherChannel`, unless it came from there.
    void BridgeTo(SubscriberList& other, DataAsset& otherChannel) {
        Add(&otherChannel, [this, &other, keepsAlive = Ref<DataAsset>(&otherChannel)](const T& value) {
            if (Payload<T>::IsEmpty(value) || other._temporalLast == &value) return;
            const Forwarding forwarding{*this, std::exchange(_temporalLast, &value)};
            other.Deliver(value);
        });
    }

private:
    /// Brings back the mark of an outer raise, also when a handler throws.
    struct Forwarding {
        ~Forwarding() { list._temporalLast = outer; }

        SubscriberList& list;
        const T* outer;
    };

    void Deliver(const T& value) const { Deliver(value, *this); }
    void Deliver(const T& value, const CallbackList<T>& handlers) const {
        if (Payload<T>::IsEmpty(value)) {
            _last = Payload<T>::Initial();
        } else {
            _last = value;
        }
        handlers(value);
    }

    /// Kept by the raises, which don't change the list.
    mutable LastValue _last = Payload<T>::Initial();
    /// The value that is crossing a bridge from here. Its address tells its echo from a new raise of an equal value.
    const T* _temporalLast = nullptr;
};

}  // namespace Tessaro::Patterns::DataAssets
