/*
 * Searches the packages in the catalog's order and returns the first match, as a package and a
 * name inside it. ContentPackage::Of only finds or makes the package object; nothing is downloaded
 * until it is opened.
 */
#include "engine/remote/resource_locator.h"

#include <algorithm>

#include "engine/remote/content_package.h"

namespace Mirrorling {
namespace {

// Without a wanted type, or for a plain file, there is nothing to compare. A listed type that
// TypeInfo doesn't know matches no wanted type.
bool MayBe(const CatalogAsset& asset, const TypeInfo* wanted) {
    if (!wanted || asset.type.empty()) return true;
    return std::ranges::any_of(TypeInfo::All(), [&](const TypeInfo* type) {
        return type->IsNamed(asset.type) && type->IsOrExtends(wanted->fullName);
    });
}

}  // namespace

std::optional<ResourceLocation> ResourceLocator::Locate(std::string_view address, const TypeInfo* type) const {
    for (const CatalogPackage& package : _catalog.packages) {
        for (const CatalogAsset& asset : package.assets) {
            // With "Hero" listed for "Prefabs/Hero", the address "Hero/Run" leaves "/Run" and
            // gives "Prefabs/Hero/Run". The added slash keeps "Heroes" from matching. The wanted
            // type isn't compared for nested assets, as the listed one is the root's.
            const bool isNested = !asset.type.empty() && address.starts_with(asset.address + '/');
            if (!isNested && !(address == asset.address && MayBe(asset, type))) continue;
            const std::string_view below = address.substr(asset.address.size());
            return ResourceLocation{ContentPackage::Of(package, _source), asset.asset + std::string(below)};
        }
    }
    return std::nullopt;
}

std::optional<ResourceLocation> ResourceLocator::LocateScene(std::string_view name) const {
    for (const CatalogPackage& package : _catalog.packages) {
        if (std::ranges::count(package.scenes, name) == 0) continue;
        return ResourceLocation{ContentPackage::Of(package, _source), std::string(name)};
    }
    return std::nullopt;
}

}  // namespace Mirrorling
