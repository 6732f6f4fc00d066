#pragma once

#include <memory>
#include <optional>

#include "engine/remote/catalog.h"

namespace Mirrorling {

class ContentPackage;

/// Where an asset or a scene of a catalog is.
struct ResourceLocation {
    std::shared_ptr<ContentPackage> package;
    std::string name;  ///< Inside the package.
};

/// Looks addresses up in one catalog.
class ResourceLocator {
public:
    ResourceLocator(std::string source, Catalog catalog) : _source(std::move(source)), _catalog(std::move(catalog)) {}

    const std::string& Source() const { return _source; }

    /// "root/nested" is found through its root. With a `type`, assets that are listed as another are passed over.
    std::optional<ResourceLocation> Locate(std::string_view address, const TypeInfo* type = nullptr) const;
    template <class T>
    std::optional<ResourceLocation> Locate(std::string_view address) const {
        return Locate(address, &TypeOf<T>());
    }
    std::optional<ResourceLocation> LocateScene(std::string_view name) const;

private:
    std::string _source;
    Catalog _catalog;
};

}  // namespace Mirrorling
