#pragma once

#include "framework/events/subscribable_event.h"
#include "framework/events/subscriber_list.h"

namespace Tessaro::Patterns::DataAssets {

/// What the two families with one list share. `Self` is the family.
template <class T, class Self>
class SingleListEvent : public ISubscribableEvent {
public:
    static void Describe(Type<SingleListEvent>& type) {
        if constexpr (requires { sizeof(Coding<T>); }) type.Method("Invoke", &SingleListEvent::Invoke);
    }

    /// For text it is a `std::optional`, absent until the first raise.
    const typename Payload<T>::Last& Last() const { return OnEvent.Last(); }
    void Invoke(T value) { OnEvent(std::move(value)); }

    void SubscribeTo(ISubscribableEvent& other) final { OnEvent.BridgeTo(dynamic_cast<Self&>(other).OnEvent, other); }
    void CopyFrom(const ISubscribableEvent& other) final {
        OnEvent.CopyLastFrom(dynamic_cast<const Self&>(other).OnEvent);
    }

    SubscriberList<T> OnEvent;

private:
    const std::type_info& Family() const final { return typeid(Self); }
};

/// A channel with one list and its last value. Objects travel as `Ref`s: `ObjectEvent<Ref<Mesh>>`.
template <class T>
class ObjectEvent : public SingleListEvent<T, ObjectEvent<T>> {};

}  // namespace Tessaro::Patterns::DataAssets
