#pragma once

#include <string_view>
#include <vector>

#include "core/object.h"
#include "framework/namespaces.h"

namespace Tessaro::Patterns::DataAssets {

class RootDataAsset;

/// An asset that is kept in the list of a `RootDataAsset`.
class NestedDataAsset : public DataAsset {
public:
    void Initialise(RootDataAsset* root);
    RootDataAsset* Root() const { return _root; }

private:
    WeakRef<RootDataAsset> _root;
};

/// An ordered list of assets that belong together.
class RootDataAsset : public DataAsset {
public:
    static void Describe(Type<RootDataAsset>& type);

    const std::vector<Ref<NestedDataAsset>>& Nested() const { return nested; }
    void SetNested(std::vector<Ref<NestedDataAsset>> assets);

    /// The nested assets that are a `T`, in order.
    template <class T>
    std::vector<Ref<T>> NestedOf() const {
        std::vector<Ref<T>> found;
        for (const Ref<NestedDataAsset>& asset : nested) {
            if (Ref<T> match = asset.As<T>()) found.push_back(std::move(match));
        }
        return found;
    }

    /// The first `T` of that name, or empty.
    template <class T>
    Ref<T> FindNested(std::string_view name) const {
        for (const Ref<NestedDataAsset>& asset : nested) {
            if (Ref<T> match = asset.As<T>(); match && asset->Name() == name) return match;
        }
        return nullptr;
    }

    void OnEnable() override;

private:
    void AdoptNested();

    std::vector<Ref<NestedDataAsset>> nested;
};

}  // namespace Tessaro::Patterns::DataAssets
