#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>

#include "core/ref.h"
#include "core/value.h"

namespace Mirrorling {

class Object;
class TypeInfo;

/// Gives the counterpart of an object inside a copied tree, or null for one outside it. May be empty.
using Remap = std::function<Object*(const Object*)>;

/// How values are read. This one reads JSON, which can't refer to objects; content has its own.
class Reader {
public:
    using Accepts = std::function<bool(Object&)>;

    virtual ~Reader() = default;

    /// Content is strict about unknown fields and resolves references.
    virtual bool IsContent() const { return false; }
    /// The object that `reference` names and `accepts` takes. `wanted` words the error.
    virtual Object* Resolve(const Value& reference, const Accepts& accepts, std::string_view wanted);
};

/// Reading, writing and copying for one type of field. To make a new kind of type describable, specialise it with
/// `Read`, and where they apply `Write`, `Copy` (when it holds references) and `Record`.
template <class T>
struct Coding;

/// A `Coding` with its type erased.
struct Codec {
    std::shared_ptr<void> (*create)();
    void (*read)(void* target, const Value& value, Reader& reader);
    Value (*write)(const void* source);  // null for what JSON can't hold
    void (*copy)(void* target, const void* source, const Remap& remap);
    const TypeInfo& (*record)();               // the record that the field is or lists; else null
    Object* (*getObject)(const void* source);  // these two only for a `Ref`
    bool (*setObject)(void* target, Object* object);
};

std::string ReadableTypeName(const char* mangledName);

template <class T>
concept Writable = requires(const T& value) { Coding<T>::Write(value); };

template <class T>
void CopyValue(T& target, const T& source, const Remap& remap) {
    if constexpr (requires { Coding<T>::Copy(target, source, remap); }) {
        Coding<T>::Copy(target, source, remap);
    } else {
        target = source;
    }
}

namespace Detail {

template <class T>
constexpr Codec MakeCodec() {
    Codec codec{};
    codec.create = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    codec.read = [](void* target, const Value& value, Reader& reader) {
        Coding<T>::Read(*static_cast<T*>(target), value, reader);
    };
    codec.copy = [](void* target, const void* source, const Remap& remap) {
        CopyValue(*static_cast<T*>(target), *static_cast<const T*>(source), remap);
    };
    if constexpr (Writable<T>) {
        codec.write = [](const void* source) -> Value { return Coding<T>::Write(*static_cast<const T*>(source)); };
    }
    if constexpr (requires { Coding<T>::Record(); }) codec.record = &Coding<T>::Record;
    if constexpr (requires { &Coding<T>::SetObject; }) {
        codec.getObject = &Coding<T>::GetObject;
        codec.setObject = &Coding<T>::SetObject;
    }
    return codec;
}

/// Enumerators from 0 up to this can be written by name.
inline constexpr int kNamedEnumerators = 40;

template <auto... Enumerators>
const char* SpellEnumerators() {
    return __PRETTY_FUNCTION__;
}

int ReadEnumerator(const Value& name, std::string_view spelling);
Value WriteFloat(float number);

}  // namespace Detail

template <class T>
inline constexpr Codec kCodec = Detail::MakeCodec<T>();

template <>
struct Coding<bool> {
    static void Read(bool& target, const Value& value, Reader&) { target = !value.IsNull() && value.AsBool(); }
    static Value Write(bool source) { return source; }
};

template <std::integral T>
struct Coding<T> {
    static void Read(T& target, const Value& value, Reader&) {
        const std::int64_t number = value.IsNull() ? 0 : value.AsInteger();
        if (!std::in_range<T>(number)) value.Refuse("the number is out of range");
        target = static_cast<T>(number);
    }
    static Value Write(T source) { return source; }
};

template <std::floating_point T>
struct Coding<T> {
    static void Read(T& target, const Value& value, Reader&) {
        target = value.IsNull() ? 0 : static_cast<T>(value.AsNumber());
    }
    static Value Write(T source) { return std::same_as<T, float> ? Detail::WriteFloat(source) : Value(source); }
};

template <>
struct Coding<std::string> {
    static void Read(std::string& target, const Value& value, Reader&) {
        target = value.IsNull() ? std::string() : value.AsText();
    }
    static Value Write(const std::string& source) { return source; }
};

template <>
struct Coding<Value> {
    static void Read(Value& target, const Value& value, Reader&) { target = value; }
    static Value Write(const Value& source) { return source; }
};

/// An `enum class` is written as its integer, and read from that or from an enumerator's name in any case.
template <class T>
    requires std::is_enum_v<T>
struct Coding<T> {
    static void Read(T& target, const Value& value, Reader& reader) {
        const auto spell = []<int... I>(std::integer_sequence<int, I...>) {
            return Detail::SpellEnumerators<static_cast<T>(I)...>();
        };
        int number = 0;
        if (value.IsText()) {
            number = Detail::ReadEnumerator(value, spell(std::make_integer_sequence<int, Detail::kNamedEnumerators>()));
        } else {
            Coding<int>::Read(number, value, reader);
        }
        target = static_cast<T>(number);
    }
    static Value Write(T source) { return static_cast<int>(source); }
};

template <class T>
struct Coding<std::optional<T>> {
    static void Read(std::optional<T>& target, const Value& value, Reader& reader) {
        if (value.IsNull()) return target.reset();
        Coding<T>::Read(target ? *target : target.emplace(), value, reader);
    }
    static Value Write(const std::optional<T>& source)
        requires Writable<T>
    {
        return source ? Coding<T>::Write(*source) : Value();
    }
    static void Copy(std::optional<T>& target, const std::optional<T>& source, const Remap& remap) {
        if (!source) return target.reset();
        CopyValue(target.emplace(), *source, remap);
    }
    static const TypeInfo& Record()
        requires requires { Coding<T>::Record(); }
    {
        return Coding<T>::Record();
    }
};

template <class T>
struct Coding<std::vector<T>> {
    static void Read(std::vector<T>& target, const Value& value, Reader& reader) {
        target.clear();
        if (value.IsNull()) return;
        for (const Value& item : value.AsList()) Coding<T>::Read(target.emplace_back(), item, reader);
    }
    static Value Write(const std::vector<T>& source)
        requires Writable<T>
    {
        Value list = Value::List();
        for (const T& item : source) list.Push(Coding<T>::Write(item));
        return list;
    }
    static void Copy(std::vector<T>& target, const std::vector<T>& source, const Remap& remap) {
        target.clear();
        for (const T& item : source) CopyValue(target.emplace_back(), item, remap);
    }
    static const TypeInfo& Record()
        requires requires { Coding<T>::Record(); }
    {
        return Coding<T>::Record();
    }
};

template <class Key, class T>
class OrderedMap;

template <class T>
struct Coding<OrderedMap<std::string, T>> {
    using Map = OrderedMap<std::string, T>;

    static void Read(Map& target, const Value& value, Reader& reader) {
        if (!value.IsMap() && !value.IsNull()) value.Refuse("expected a map");
        target.Clear();
        for (std::size_t i = 0; i < value.Keys().size(); ++i) {
            Coding<T>::Read(target[value.Keys()[i]], value.Items()[i], reader);
        }
    }
    static Value Write(const Map& source)
        requires Writable<T>
    {
        Value map = Value::Map();
        for (const auto& [key, item] : source) map.Append(key, Coding<T>::Write(item));
        return map;
    }
    static void Copy(Map& target, const Map& source, const Remap& remap) {
        target.Clear();
        for (const auto& [key, item] : source) CopyValue(target[key], item, remap);
    }
};

/// Describing a `Ref<T>` field needs the definition of `T`.
template <class T, bool Holds>
struct Coding<Handle<T, Holds>> {
    using Field = Handle<T, Holds>;

    static Object* GetObject(const void* source) {
        return dynamic_cast<Object*>(static_cast<const Field*>(source)->Get());
    }
    static bool SetObject(void* target, Object* object) {
        return (*static_cast<Field*>(target) = dynamic_cast<T*>(object)) || !object;
    }
    static void Read(Field& target, const Value& value, Reader& reader) {
        if (!reader.IsContent()) return;
        const auto accepts = [](Object& candidate) { return dynamic_cast<T*>(&candidate) != nullptr; };
        SetObject(&target,
                  value.IsNull() ? nullptr : reader.Resolve(value, accepts, ReadableTypeName(typeid(T).name())));
    }
    static void Copy(Field& target, const Field& source, const Remap& remap) {
        target = source;
        if (Object* counterpart = remap && source ? remap(GetObject(&source)) : nullptr)
            SetObject(&target, counterpart);
    }
};

}  // namespace Mirrorling
