/*
 * Turns calls written in content into method calls on live objects, and makes them when an event
 * is raised. Reading settles the target, the overload and the arguments once, so that a raise only
 * has to gather argument pointers and call. A method is stored with an offset inside its target
 * instead of an address, which lets a copied event call the same method on another object.
 */
#include "engine/scene/engine_event.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/log.h"
#include "engine/content/syntax.h"

namespace Mirrorling {
namespace {

// The cast to void* gives the start of the most derived object, whichever base the reference came
// through. Stored offsets are measured from there and added to it again in Run.
char* SelfOf(Object& object) {
    return static_cast<char*>(dynamic_cast<void*>(&object));
}

/// One kind of `Ref` can stand for another; the object's class is checked at the call.
bool CanForward(const Codec* argument, const Codec* parameter) {
    return argument && (argument == parameter || (argument->getObject && parameter->setObject));
}

// Lists may nest and nulls are dropped, so [a, [b, null]] gives a and b, and a single call needs
// no list. The pointers lead into the value, which has to outlive them.
void Flatten(const Value& value, std::vector<const Value*>& calls) {
    if (value.IsList()) {
        for (const Value& item : value.Items()) Flatten(item, calls);
    } else if (!value.IsNull()) {
        calls.push_back(&value);
    }
}

}  // namespace

void Bindings::Read(const Value& calls, Reader& reader, const Codec* argument) {
    std::vector<const Value*> written;
    Flatten(calls, written);
    _calls.clear();
    for (const Value* call : written) _calls.push_back(ReadCall(*call, reader, argument));
}

Bindings::Call Bindings::ReadCall(const Value& written, Reader& reader, const Codec* argument) {
    const bool forwards = written.IsText();
    const std::string path = forwards ? written.AsText() : written[Syntax::kName].TextOr();
    // The last dot splits the path, so the target may contain dots itself: A.B.Run is the method
    // Run of A.B.
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) written.Refuse("expected a call such as Panel.SetActive(true)");
    const std::string name = path.substr(dot + 1);
    const std::vector<Value>& given = written[Syntax::kArguments].Items();

    Value targetName = path.substr(0, dot);
    targetName.place = written.place;
    const auto methodsOf = [&name](Object& object) { return object.GetType().FindMethods(SelfOf(object), name); };
    Object* target =
        reader.Resolve(targetName, [&](Object& candidate) { return !methodsOf(candidate).empty(); }, "method " + name);

    // The first overload that fits is taken. An argument that can't be read as the parameter's
    // type only rules out that overload; the last such error is kept and thrown if no other fits,
    // since it says more than a wrong count would.
    std::exception_ptr misfit;
    for (const auto [method, self] : methodsOf(*target)) {
        // The distance is stored, not the pointer, because a copy of the target lies at another
        // address.
        Call call{target, method, static_cast<char*>(self) - SelfOf(*target), {}, forwards};
        const auto& parameters = method->parameters;
        if (forwards) {
            if (parameters.size() == 1 && CanForward(argument, parameters[0])) return call;
        } else if (parameters.size() == given.size()) {
            try {
                for (std::size_t i = 0; i < given.size(); ++i) {
                    call.arguments.push_back(Boxed::Read(*parameters[i], given[i], reader));
                }
                return call;
            } catch (const DataError&) {
                misfit = std::current_exception();
            }
        }
    }
    if (misfit) std::rethrow_exception(misfit);
    written.Refuse(forwards ? fmt::format("{} does not take this event's argument", name)
                            : fmt::format("{} does not take {} arguments", name, given.size()));
}

void Bindings::CopyFrom(const Bindings& other, const Remap& remap) {
    _calls = other._calls;
    for (Call& call : _calls) {
        // The old target is passed in a reference of its own, since call.target is what gets
        // overwritten. Method and offset stay, as they depend on the target's class and not on its
        // address.
        CopyValue(call.target, Ref<Object>(call.target), remap);
        for (Boxed& argument : call.arguments) argument = argument.Copy(remap);
    }
}

void Bindings::Invoke(const Codec* codec, const void* argument) const {
    // A call may rewire this event.
    const std::vector<Call> calls = _calls;
    auto next = calls.begin();
    while (next != calls.end()) {
        // After a throw the outer loop steps past the failed call and goes on: with a, b and c
        // where b throws, a runs, b is logged and c runs.
        try {
            for (; next != calls.end(); ++next) Run(*next, codec, argument);
        } catch (...) {
            ++next;
            Log::Exception();
        }
    }
}

void Bindings::Run(const Call& call, const Codec* codec, const void* argument) {
    if (!call.target) return;
    std::vector<const void*> arguments;
    for (const Boxed& boxed : call.arguments) arguments.push_back(boxed.data.get());

    // Declared out here because the argument list holds a raw pointer to it until the call is
    // made.
    std::shared_ptr<void> converted;
    if (call.forwards) {
        // ReadCall sets the forwarding flag only on methods with exactly one parameter, so this
        // index is valid.
        const Codec* parameter = call.method->parameters[0];
        if (parameter != codec) {
            converted = parameter->create();
            if (!parameter->setObject(converted.get(), codec->getObject(argument))) {
                throw std::invalid_argument(fmt::format("{} was given an object of the wrong type", call.method->name));
            }
        }
        arguments.push_back(converted ? converted.get() : argument);
    }
    call.method->call(SelfOf(*call.target) + call.selfOffset, arguments.data());
}

}  // namespace Mirrorling
