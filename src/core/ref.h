#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/namespaces.h"

namespace Mirrorling {

class Owner;

namespace Detail {

/// What handles point at. It outlives its owner for as long as any of them is left.
struct Anchor {
    Owner* owner = nullptr;
    std::uint32_t links = 0;    // handles of all kinds, and the owner itself
    std::uint32_t holders = 0;  // `Ref`s
    std::uint32_t pins = 0;     // running member coroutines
    bool destroyed = false;
    bool freedWhenUnheld = false;
};

void Link(Anchor* anchor, bool holds);
void Unlink(Anchor* anchor, bool holds);
[[noreturn]] void ThrowEmptyHandle(const char* pointerTypeName);

/// A shared pointer for the main thread only: `T` has a `references` count that is not atomic.
template <class T>
class Counted {
public:
    Counted(T* pointer = nullptr) : _pointer(pointer) {
        if (_pointer) ++_pointer->references;
    }
    Counted(const Counted& other) : Counted(other._pointer) {}
    Counted(Counted&& other) noexcept : _pointer(std::exchange(other._pointer, nullptr)) {}
    Counted& operator=(Counted other) noexcept {
        std::swap(_pointer, other._pointer);
        return *this;
    }
    ~Counted() {
        if (_pointer && --_pointer->references == 0) Free(_pointer);
    }

    T* Get() const { return _pointer; }
    T* operator->() const { return _pointer; }
    explicit operator bool() const { return _pointer; }

private:
    /// Kept apart, so that the usual end of a `Counted`, which frees nothing, is small enough to be inlined.
    [[gnu::noinline]] static void Free(T* pointer) { delete pointer; }

    T* _pointer;
};

}  // namespace Detail

/// Something whose end others can see: handles to it turn empty, its handlers are dropped and its routines end.
/// Every `Object` is one; a plain class derives from it to get the same.
class Owner {
public:
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    virtual ~Owner();

    bool IsDestroyed() const { return _anchor->destroyed; }
    Detail::Anchor* GetAnchor() const { return _anchor; }

protected:
    Owner();

private:
    Detail::Anchor* _anchor;
};

/// See `Ref` and `WeakRef`.
template <class T, bool Holds>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(U* pointer) : Handle(pointer, AnchorOf(pointer)) {}
    template <class U, bool OtherHolds>
        requires std::convertible_to<U*, T*>
    Handle(const Handle<U, OtherHolds>& other) : Handle(other.Get(), other._anchor) {}
    Handle(const Handle& other) : Handle(other._pointer, other._anchor) {}
    Handle(Handle&& other) noexcept
        : _pointer(std::exchange(other._pointer, nullptr)), _anchor(std::exchange(other._anchor, nullptr)) {}
    Handle& operator=(Handle other) noexcept {
        std::swap(_pointer, other._pointer);
        std::swap(_anchor, other._anchor);
        return *this;
    }
    ~Handle() {
        if (_anchor) Detail::Unlink(_anchor, Holds);
    }

    /// Null once the object is destroyed. The pointer stays valid until the end of the frame.
    T* Get() const { return _anchor && !_anchor->destroyed ? _pointer : nullptr; }
    operator T*() const { return Get(); }

    /// Throws when the handle is empty.
    T* operator->() const {
        T* pointer = Get();
        if (!pointer) Detail::ThrowEmptyHandle(typeid(T*).name());
        return pointer;
    }
    T& operator*() const { return *operator->(); }

    /// The same object as another type, or empty when it isn't one.
    template <class U>
    Handle<U, true> As() const {
        return Handle<U, true>(dynamic_cast<U*>(Get()), _anchor);
    }

private:
    template <class, bool>
    friend class Handle;

    Handle(T* pointer, Detail::Anchor* anchor) : _pointer(pointer), _anchor(pointer ? anchor : nullptr) {
        if (_anchor) Detail::Link(_anchor, Holds);
    }

    template <class U>
    static Detail::Anchor* AnchorOf(U* pointer) {
        const Owner* owner = dynamic_cast<const Owner*>(pointer);
        return owner ? owner->GetAnchor() : nullptr;
    }

    T* _pointer = nullptr;
    Detail::Anchor* _anchor = nullptr;
};

/// The way to keep an object: it reads as empty once the object is destroyed. `T` may be only declared, or an
/// interface that the object implements. A data asset lives as long as a `Ref` holds it; scene objects and components
/// live until they are destroyed. Main thread only.
template <class T>
using Ref = Handle<T, true>;

/// A `Ref` that doesn't keep a data asset alive, for links back to a holder.
template <class T>
using WeakRef = Handle<T, false>;

}  // namespace Mirrorling
