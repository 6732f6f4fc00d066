// Turns folders of downloadable content into what a content server holds: see docs/downloadable-content.md.

#include <fmt/core.h>

#include <filesystem>
#include <map>
#include <set>

#include "core/files.h"
#include "core/json.h"
#include "core/text.h"
#include "engine/content/asset_library.h"
#include "engine/remote/catalog.h"

namespace {

namespace fs = std::filesystem;
using namespace Mirrorling;

constexpr std::string_view kManifest = "catalog.json";

// What one top-level folder name holds, gathered from all the source folders that contain it.
struct CatalogSource {
    std::string path;  // on the server
    std::map<std::string, std::vector<ContentFile>> packages;
};

struct Sources {
    // The depth of a name decides its use. `a.txt` is a plain file, `shop/catalog.json` gives the
    // catalog's path, and `shop/toys/img/b.png` becomes `img/b.png` in the package `toys`. Any
    // other file directly in `shop` goes into a package of its own name.
    void AddFolder(const std::string& folder) {
        for (const ContentFile& file : AssetLibrary::ListFolder(folder)) {
            const std::vector<std::string> parts = Split(file.name, "/");
            if (parts.size() == 1) {
                plainFiles.push_back(file);
            } else if (parts[1] == kManifest) {
                catalogs[parts[0]].path = Json::Parse(ReadText(file.path), file.name)["path"].AsText();
            } else {
                const std::string name = parts.size() == 2 ? parts[1] : Join({parts.begin() + 2, parts.end()}, "/");
                catalogs[parts[0]].packages[parts[1]].push_back({name, file.path});
            }
        }
    }

    std::vector<ContentFile> plainFiles;
    std::map<std::string, CatalogSource> catalogs;
};

// An .assets file contributes its blocks by name and is not listed itself. A file that is neither
// this nor a scene gets two addresses, its name and its stem, so `img/b.png` can also be found as
// `b`.
void ListAddresses(const ContentFile& file, CatalogPackage& package) {
    const fs::path name = file.name;
    if (name.extension() == ".scene") {
        Syntax::Parse(ReadText(file.path), file.path);
        package.scenes.push_back(name.stem());
    } else if (name.extension() == ".assets") {
        for (const Value& block : Syntax::Parse(ReadText(file.path), file.path).blocks) {
            const std::string& asset = block[Syntax::kName].AsText();
            package.assets.push_back({asset, asset, block.tag});
        }
    } else {
        package.assets.push_back({name, name});
        package.assets.push_back({name.stem(), name});
    }
}

/// A name leads to the first package that lists it, so a second scene of that name could never be reached.
void RefuseTwins(const Catalog& catalog, const std::string& catalogName) {
    std::set<std::string> scenes;
    for (const CatalogPackage& package : catalog.packages) {
        for (const std::string& scene : package.scenes) {
            // The insertion fails for a name seen before, which also catches twins inside a single
            // package.
            if (scenes.insert(scene).second) continue;
            throw std::runtime_error(fmt::format("The catalog {} has two scenes named {}", catalogName, scene));
        }
    }
}

void Pack(const std::string& catalogName, const CatalogSource& source, const fs::path& output) {
    // A folder without a manifest is first noticed here, since AddFolder creates the entry for
    // whichever of its files comes first.
    if (source.path.empty()) throw std::runtime_error(fmt::format("{}/{} is missing", catalogName, kManifest));
    const fs::path catalogFile = output / source.path;
    Catalog catalog;
    for (const auto& [packageName, files] : source.packages) {
        // The reference is used only until the next round, whose emplace_back may move the
        // packages.
        CatalogPackage& package = catalog.packages.emplace_back(CatalogPackage{.name = packageName});
        for (const ContentFile& file : files) {
            const Bytes bytes = ReadBytes(file.path);
            const std::string hash = Sha256(bytes);
            // Files are stored under the hash of their bytes, so equal files in different packages
            // share one copy and a later run skips those already there.
            const fs::path stored = catalogFile.parent_path() / "files" / hash;
            if (!fs::exists(stored)) WriteFile(stored, bytes);
            package.files.push_back({file.name, hash, static_cast<std::int64_t>(bytes.size())});
            ListAddresses(file, package);
        }
    }
    // Twins must be refused before the catalog is written. The catalog itself goes last, so that
    // it does not appear ahead of the files it names.
    RefuseTwins(catalog, catalogName);
    WriteFile(catalogFile, Json::WriteRecord(catalog, true));
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc < 3) throw std::runtime_error("Usage: pack_content OUTPUT_FOLDER SOURCE_FOLDER...");
    const fs::path output = argv[1];
    Sources sources;
    // All folders are gathered before anything is written, because a catalog's manifest and its
    // packages may come from different source folders.
    for (const char* folder : std::span(argv, argc).subspan(2)) sources.AddFolder(folder);

    for (const ContentFile& file : sources.plainFiles) WriteFile(output / file.name, ReadBytes(file.path));
    for (const auto& [name, catalog] : sources.catalogs) Pack(name, catalog, output);
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
