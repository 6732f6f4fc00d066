#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/type.h"

namespace Mirrorling {

/// A file lies at "files/SHA256" beside its catalog.
struct CatalogFile {
    static void Describe(Type<CatalogFile>& type);

    std::string name;  ///< What the package's content calls it. It never becomes a path.
    std::string sha256;
    std::int64_t size = 0;
};

struct CatalogAsset {
    static void Describe(Type<CatalogAsset>& type);

    std::string address;
    std::string asset;  ///< Its address inside the package.
    std::string type;   ///< Empty for a file.
};

/// Files that are downloaded together, and that see each other and the app's own content.
struct CatalogPackage {
    static void Describe(Type<CatalogPackage>& type);

    std::string name;
    std::vector<CatalogAsset> assets;
    std::vector<std::string> scenes;
    std::vector<CatalogFile> files;
};

/// A JSON list of downloadable content (docs/downloadable-content.md).
struct Catalog {
    static void Describe(Type<Catalog>& type);

    /// Throws a `DataError` that begins with `source`.
    static Catalog Parse(std::string_view json, std::string_view source);

    std::vector<CatalogPackage> packages;
};

/// In lower-case hexadecimal. Safe on any thread.
std::string Sha256(std::span<const std::uint8_t> bytes);

}  // namespace Mirrorling
