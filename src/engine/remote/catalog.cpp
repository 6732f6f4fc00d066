/*
 * Reads a JSON catalog into plain records and hashes bytes. The Describe methods name the fields
 * that Coding reads, from the catalog down to its files, and Parse then checks what the field
 * types can't express. Sha256 writes the one form that IsSha256 accepts, so hashes can be compared
 * as text.
 */
#include "engine/remote/catalog.h"

#include <fmt/core.h>
#include <openssl/sha.h>

#include "core/json.h"

namespace Mirrorling {
namespace {

// Upper-case digits are refused, because they would never equal the output of Sha256. The hash
// also becomes part of paths, so no slash or dot may pass.
bool IsSha256(std::string_view text) {
    return text.size() == 2 * SHA256_DIGEST_LENGTH && text.find_first_not_of("0123456789abcdef") == text.npos;
}

}  // namespace

void CatalogFile::Describe(Type<CatalogFile>& type) {
    type.Field("name", &CatalogFile::name).Field("sha256", &CatalogFile::sha256).Field("size", &CatalogFile::size);
}

void CatalogAsset::Describe(Type<CatalogAsset>& type) {
    type.Field("address", &CatalogAsset::address)
        .Field("asset", &CatalogAsset::asset)
        .Field("type", &CatalogAsset::type);
}

void CatalogPackage::Describe(Type<CatalogPackage>& type) {
    type.Field("name", &CatalogPackage::name).Field("assets", &CatalogPackage::assets);
    type.Field("scenes", &CatalogPackage::scenes).Field("files", &CatalogPackage::files);
}

void Catalog::Describe(Type<Catalog>& type) {
    type.Field("packages", &Catalog::packages);
}

Catalog Catalog::Parse(std::string_view json, std::string_view source) {
    const Value root = Json::Parse(json, source);
    if (!root["packages"].IsList()) root.Refuse("expected a list of \"packages\"");
    Catalog catalog;
    Reader reader;
    Coding<Catalog>::Read(catalog, root, reader);
    for (const CatalogPackage& package : catalog.packages) {
        for (const CatalogFile& file : package.files) {
            // An empty file is allowed. A negative size would upset the sums that weigh a
            // package's progress.
            if (IsSha256(file.sha256) && file.size >= 0) continue;
            root.Refuse(fmt::format("the file '{}' of '{}' has a malformed hash or size", file.name, package.name));
        }
    }
    return catalog;
}

std::string Sha256(std::span<const std::uint8_t> bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(bytes.data(), bytes.size(), digest);
    std::string text;
    // Two digits for each byte, so 10 becomes "0a" and the text is always 64 long.
    for (const unsigned byte : digest) text += fmt::format("{:02x}", byte);
    return text;
}

}  // namespace Mirrorling
