#pragma once

#include "core/callback_list.h"
#include "core/object.h"

namespace Mirrorling {

/// The calls that content has wired to an event.
class Bindings {
public:
    /// `argument` is the type of the event's value, or null.
    void Read(const Value& calls, Reader& reader, const Codec* argument);
    void CopyFrom(const Bindings& other, const Remap& remap);
    /// Passes over targets that are destroyed. A call that throws is logged, and the calls after it are made all the
    /// same.
    void Invoke(const Codec* codec, const void* argument) const;
    bool Empty() const { return _calls.empty(); }

private:
    struct Call {
        Ref<Object> target;
        const MethodInfo* method = nullptr;
        std::ptrdiff_t selfOffset = 0;  // from the target to the class that described the method
        std::vector<Boxed> arguments;
        bool forwards = false;
    };

    static Call ReadCall(const Value& written, Reader& reader, const Codec* argument);
    static void Run(const Call& call, const Codec* codec, const void* argument);

    std::vector<Call> _calls;
};

/// A callback list that content can wire too, with no argument or one. Content's calls come first. A call or handler
/// that throws is logged and ends neither the raise nor its raiser.
///
///     onClick: [Panel.SetActive(false), @director.Execute("main"), Title.SetText]
///
/// A call without brackets is given the event's argument.
template <class... Arg>
class EngineEvent : public CallbackList<Arg...> {
public:
    static_assert(sizeof...(Arg) <= 1);

    void Invoke(const Arg&... argument) const {
        const CallbackList<Arg...> listeners = *this;
        const void* address = nullptr;
        ((address = &argument), ...);
        _bindings.Invoke(ArgumentCodec(), address);
        listeners(argument...);
    }
    void operator()(const Arg&... argument) const { Invoke(argument...); }
    bool Empty() const { return _bindings.Empty() && CallbackList<Arg...>::Empty(); }

private:
    friend struct Coding<EngineEvent>;

    static const Codec* ArgumentCodec() {
        const Codec* codec = nullptr;
        ((codec = &kCodec<Arg>), ...);
        return codec;
    }

    Bindings _bindings;
};

template <class... Arg>
struct Coding<EngineEvent<Arg...>> {
    using Event = EngineEvent<Arg...>;

    static void Read(Event& target, const Value& value, Reader& reader) {
        if (reader.IsContent()) target._bindings.Read(value, reader, Event::ArgumentCodec());
    }
    static void Copy(Event& target, const Event& source, const Remap& remap) {
        target._bindings.CopyFrom(source._bindings, remap);
    }
};

}  // namespace Mirrorling
