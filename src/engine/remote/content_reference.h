#pragma once

#include "engine/remote/remote_content_system.h"

namespace Mirrorling {

/// A field that names an asset without loading it. In content it is an address: `clip: "3_Wave"`. Written as
/// `@Events/Animator`, it names an asset that is at hand, and is checked when the content is read.
struct ContentReference {
    bool IsSet() const { return !address.empty(); }

    /// Empty when it is not set, can't be had or is no `T`.
    template <class T = DataAsset>
    Task<Ref<T>> Load() const {
        return LoadCopy<T>(*this);
    }

    std::string address;
    Ref<DataAsset> atHand;

private:
    template <class T>
    static Task<Ref<T>> LoadCopy(ContentReference reference) {
        if (reference.atHand || !reference.IsSet()) co_return reference.atHand.As<T>();
        co_return co_await RemoteContentSystem::Current().LoadAsset<T>(reference.address);
    }
};

template <>
struct Coding<ContentReference> {
    static void Read(ContentReference& target, const Value& value, Reader& reader) {
        target = {};
        Coding<std::string>::Read(target.address, value, reader);
        if (!target.address.starts_with('@')) return;
        target.address.erase(0, 1);
        Coding<Ref<DataAsset>>::Read(target.atHand, value, reader);
    }
    static Value Write(const ContentReference& source) { return source.address; }
};

}  // namespace Mirrorling
