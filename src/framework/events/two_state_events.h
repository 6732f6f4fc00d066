#pragma once

#include "framework/events/subscribable_event.h"
#include "framework/events/subscriber_list.h"

namespace Tessaro::Patterns::DataAssets {

/// A channel with two lists, each with its last value. Primary means select, load, start or show; secondary means
/// deselect, unload, finished or hide.
template <class T>
class TwoStateEvents : public ISubscribableEvent {
public:
    static void Describe(Type<TwoStateEvents>& type) {
        if constexpr (requires { sizeof(Coding<T>); }) {
            type.Method("InvokePrimary", &TwoStateEvents::InvokePrimary);
            type.Method("InvokeSecondary", &TwoStateEvents::InvokeSecondary);
        }
    }

    TwoStateEvents() {
        OnPrimaryEvent.Add(nullptr, [this] { _state = true; });
        OnSecondaryEvent.Add(nullptr, [this] { _state = false; });
    }

    /// For text these are `std::optional`s, absent until the first raise.
    const typename Payload<T>::Last& LastPrimary() const { return OnPrimaryEvent.Last(); }
    const typename Payload<T>::Last& LastSecondary() const { return OnSecondaryEvent.Last(); }
    /// Despite its name: true after a primary raise, false after a secondary one, and unset before any.
    std::optional<bool> IsSecondary() const { return _state; }

    void InvokePrimary(T value) { OnPrimaryEvent(std::move(value)); }
    void InvokeSecondary(T value) { OnSecondaryEvent(std::move(value)); }

    void SubscribeTo(ISubscribableEvent& other) final {
        auto& twin = dynamic_cast<TwoStateEvents&>(other);
        OnPrimaryEvent.BridgeTo(twin.OnPrimaryEvent, twin);
        OnSecondaryEvent.BridgeTo(twin.OnSecondaryEvent, twin);
    }

    void CopyFrom(const ISubscribableEvent& other) final {
        const auto& twin = dynamic_cast<const TwoStateEvents&>(other);
        OnPrimaryEvent.CopyLastFrom(twin.OnPrimaryEvent);
        OnSecondaryEvent.CopyLastFrom(twin.OnSecondaryEvent);
    }

    SubscriberList<T> OnPrimaryEvent;
    SubscriberList<T> OnSecondaryEvent;

private:
    const std::type_info& Family() const final { return typeid(TwoStateEvents); }

    std::optional<bool> _state;
};

}  // namespace Tessaro::Patterns::DataAssets
