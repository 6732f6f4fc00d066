#pragma once

#include <bit>

#include "core/codec.h"

namespace Mirrorling {

struct FieldInfo {
    std::string name;
    const Codec* codec = nullptr;
    /// The server keys, or starts of keys, that the field is read from, where they aren't its name.
    std::vector<std::string> jsonNames;

    std::ptrdiff_t offset = 0;
    std::function<void(const void* self, void* value)> get;  // these two only for a property
    std::function<void(void* self, const void* value)> set;
};

struct MethodInfo {
    std::string name;
    std::vector<const Codec*> parameters;
    std::function<void(void* self, const void* const* arguments)> call;
};

/// A field or method together with the object it belongs to.
template <class Info>
struct Member {
    const Info* info = nullptr;
    void* self = nullptr;
};

/// What a class has said of itself in its `Describe`. A `self` is the address of an object of exactly this type.
class TypeInfo {
public:
    /// A registered type by its full dotted name ("Vorn.VTO.GltfCustomAsset") or an end of it that no other type has.
    /// Null when there is none; throws when there are several.
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();

    bool IsNamed(std::string_view name) const;
    /// Whether this type, or one that it extends, has that name.
    bool IsOrExtends(std::string_view name) const;

    /// The fields of the bases first, each in the order described.
    std::vector<const FieldInfo*> AllFields() const;
    Member<FieldInfo> FindField(void* self, std::string_view name) const;
    std::vector<Member<MethodInfo>> FindMethods(void* self, std::string_view name) const;

    /// With a null `self` it only checks that the values can be read.
    void Read(void* self, const Value& fields, Reader& reader) const;
    Value Write(const void* self) const;
    void Copy(void* target, const void* source, const Remap& remap) const;

    std::string fullName;
    Object* (*create)() = nullptr;
    const TypeInfo* base = nullptr;
    void* (*toBase)(void* self) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
};

template <class T>
const TypeInfo& TypeOf();

/// What `static void Describe(Type<T>& type)` fills in. The one description serves content, JSON, copying and bindings.
/// A class that adds nothing to its base needs no `Describe`.
template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : _info(info) {}

    /// Takes over the fields and methods of a base class. `SceneComponent` is extended without asking.
    template <class Base>
    Type& Extends() {
        _info.base = &TypeOf<Base>();
        _info.toBase = [](void* self) -> void* { return static_cast<Base*>(static_cast<T*>(self)); };
        return *this;
    }

    template <class M, class Class>
    Type& Field(const char* name, M Class::* member) {
        const M T::* own = member;
        _info.fields.push_back({.name = name, .codec = &kCodec<M>, .offset = std::bit_cast<std::ptrdiff_t>(own)});
        return *this;
    }

    /// Gives the field described last a server name.
    Type& JsonName(const char* name) {
        _info.fields.back().jsonNames.emplace_back(name);
        return *this;
    }

    /// A field that is read and written through methods.
    template <class Getter, class Setter>
    Type& Property(const char* name, Getter getter, Setter setter) {
        using M = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        FieldInfo& field = _info.fields.emplace_back(FieldInfo{.name = name, .codec = &kCodec<M>});
        field.get = [getter](const void* self, void* value) {
            *static_cast<M*>(value) = std::invoke(getter, *static_cast<const T*>(self));
        };
        field.set = [setter](void* self, const void* value) {
            std::invoke(setter, *static_cast<T*>(self), *static_cast<const M*>(value));
        };
        return *this;
    }

    /// Lets content bind a method. Its result is dropped, so it may be a coroutine. A name may be used for several.
    template <class Result, class Class, class... Args>
    Type& Method(const char* name, Result (Class::*method)(Args...)) {
        return Bind<Args...>(name, method, std::index_sequence_for<Args...>());
    }
    template <class Result, class Class, class... Args>
    Type& Method(const char* name, Result (Class::*method)(Args...) const) {
        return Bind<Args...>(name, method, std::index_sequence_for<Args...>());
    }
    /// For overloads and default arguments: `type.Method("Play", +[](T& self, std::string id) { ... })`.
    template <class Result, class... Args>
    Type& Method(const char* name, Result (*function)(T&, Args...)) {
        return Bind<Args...>(name, function, std::index_sequence_for<Args...>());
    }

private:
    /// How an argument is kept: a view as a string, a pointer as a `Ref`.
    template <class Arg, class Bare = std::remove_cvref_t<Arg>>
    using Kept = std::conditional_t<
        std::is_same_v<Bare, std::string_view>, std::string,
        std::conditional_t<std::is_pointer_v<Bare>, Ref<std::remove_cv_t<std::remove_pointer_t<Bare>>>, Bare>>;

    template <class... Args, class Function, std::size_t... I>
    Type& Bind(const char* name, Function function, std::index_sequence<I...>) {
        const auto call = [function](void* self, [[maybe_unused]] const void* const* arguments) {
            (void)std::invoke(function, *static_cast<T*>(self), *static_cast<const Kept<Args>*>(arguments[I])...);
        };
        _info.methods.push_back({name, {&kCodec<Kept<Args>>...}, call});
        return *this;
    }

    TypeInfo& _info;
};

namespace Detail {

template <class Described>
Described* DescribedClass(void (*)(Type<Described>&));

template <class T>
TypeInfo BuildTypeInfo() {
    TypeInfo info;
    info.fullName = ReadableTypeName(typeid(T).name());
    if constexpr (std::is_convertible_v<T*, Object*> && std::is_default_constructible_v<T>) {
        info.create = []() -> Object* { return new T(); };
    }
    Type<T> type(info);
    if constexpr (requires { T::Describe(type); }) {
        if constexpr (requires { requires !std::same_as<T, typename T::AlwaysExtended>; }) {
            type.template Extends<typename T::AlwaysExtended>();
        }
        T::Describe(type);
    } else if constexpr (requires { DescribedClass(&T::Describe); }) {
        type.template Extends<std::remove_pointer_t<decltype(DescribedClass(&T::Describe))>>();
    }
    return info;
}

bool RegisterType(const TypeInfo& (*describe)());

}  // namespace Detail

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = Detail::BuildTypeInfo<T>();
    return info;
}

/// A plain record with a `Describe` can be a field, and can be read from and written to JSON.
template <class T>
    requires requires { &T::Describe; }
struct Coding<T> {
    static const TypeInfo& Record() { return TypeOf<T>(); }
    static void Read(T& target, const Value& value, Reader& reader) { Record().Read(&target, value, reader); }
    static Value Write(const T& source) { return Record().Write(&source); }
    static void Copy(T& target, const T& source, const Remap& remap) {
        target = source;
        if (remap) Record().Copy(&target, &source, remap);
    }
};

/// A value of any describable type.
struct Boxed {
    static Boxed Read(const Codec& codec, const Value& value, Reader& reader);
    Boxed Copy(const Remap& remap) const;

    const Codec* codec = nullptr;
    std::shared_ptr<void> data;
};

}  // namespace Mirrorling

#define MIRRORLING_JOIN_EXPANDED(a, b) a##b
#define MIRRORLING_JOIN(a, b) MIRRORLING_JOIN_EXPANDED(a, b)

/// Lets content name a component or asset class. It goes in the class's source file.
#define MIRRORLING_REGISTER(...)                                                  \
    [[maybe_unused]] static const bool MIRRORLING_JOIN(registered, __COUNTER__) = \
        ::Mirrorling::Detail::RegisterType(&::Mirrorling::TypeOf<__VA_ARGS__>)
