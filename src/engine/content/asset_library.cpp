/*
 * Indexes content by name as the library is built: files, scenes, and the definitions and
 * declarations inside `.assets` files. Scene files are only noted then, and are read and parsed
 * when BuildScene asks for them. FindFile and FindDefinition look here first and then in the
 * parent, while turning content into objects is left to ContentBuilder.
 */
#include "engine/content/asset_library.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "core/app_run.h"
#include "core/files.h"
#include "engine/content/content_builder.h"

namespace Mirrorling {
namespace {

constexpr std::string_view kAssetsExtension = ".assets";
constexpr std::string_view kSceneExtension = ".scene";

// The error is raised at the second definition, and its text names the file of the first.
[[noreturn]] void RefuseTwin(const Value& second, std::string_view name, const Value& first) {
    second.Refuse(fmt::format("'{}' is defined in {} already", name, *first.place.file));
}

}  // namespace

AssetLibrary::AssetLibrary(const std::vector<ContentFile>& files, AssetLibrary* parent) : _parent(parent) {
    // Of two files with the same name the later one wins. The loop below goes over the map, so a
    // replaced file is never indexed.
    for (const ContentFile& file : files) _files[file.name] = file;
    for (const auto& [name, file] : _files) {
        if (name.ends_with(kAssetsExtension)) Index(file);
        if (!name.ends_with(kSceneExtension)) continue;
        // Scenes go by their bare name, so `a/intro.scene` and `b/intro.scene` clash as "intro".
        // emplace leaves the first in place and returns it for the message.
        const auto [first, added] = _scenes.emplace(std::filesystem::path(name).stem(), file);
        if (!added) throw DataError({}, fmt::format("{}: {} has that name already", name, first->second.name));
    }
}

void AssetLibrary::Index(const ContentFile& file) {
    Syntax::Document document = Syntax::Parse(ReadText(file.path), file.name);
    for (const Value& preload : document.preloads) preload.Refuse("only a scene can preload");
    for (const Syntax::Definition& definition : document.definitions) {
        const auto [first, added] = _definitions.emplace(definition.name, definition);
        if (!added) RefuseTwin(definition.body, definition.name, first->second.body);
    }
    for (const Value& block : document.blocks) {
        const std::string name = block[Syntax::kName].TextOr();
        // Objects and uses are refused even with a name, since an asset file may only declare
        // assets outside its definitions.
        if (name.empty() || block.tag == Syntax::kObjectTag || block.tag == Syntax::kUseTag) {
            block.Refuse("expected an asset with its type and name");
        }
        const auto [first, added] = _declarations.emplace(name, block);
        if (!added) RefuseTwin(block, name, first->second);
    }
}

AssetLibrary& AssetLibrary::OfApp() {
    return Service<AssetLibrary>();
}

std::vector<ContentFile> AssetLibrary::ListFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<ContentFile> files;
    // A folder that doesn't exist counts as empty; the iterator below would throw for it.
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Names are relative to the folder, and so don't depend on where it is.
        if (entry.is_regular_file()) files.push_back({entry.path().lexically_relative(folder), entry.path()});
    }
    // Directories are listed in no fixed order, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

bool AssetLibrary::RegisterLoader(const char* extension, FileLoader loader) {
    // False when the extension already has a loader, which then stays.
    return ContentBuilder::Loaders().emplace(extension, loader).second;
}

Ref<DataAsset> AssetLibrary::Find(std::string_view address) {
    return ContentBuilder::FindAsset(*this, address);
}

std::vector<Ref<SceneObject>> AssetLibrary::BuildScene(std::string_view name) {
    const auto scene = _scenes.find(name);
    if (scene == _scenes.end()) throw DataError({}, fmt::format("There is no scene '{}'", name));
    return ContentBuilder::BuildScene(*this, Syntax::Parse(ReadText(scene->second.path), scene->second.name));
}

void AssetLibrary::ThrowMissing(std::string_view address, const std::type_info& type) {
    throw DataError({}, fmt::format("There is no {} '{}'", ReadableTypeName(type.name()), address));
}

const ContentFile* AssetLibrary::FindFile(std::string_view name) const {
    // Looking here first lets a library replace its parent's file of the same name. The search
    // goes on up through all parents.
    const auto found = _files.find(name);
    if (found != _files.end()) return &found->second;
    return _parent ? _parent->FindFile(name) : nullptr;
}

const Syntax::Definition* AssetLibrary::FindDefinition(std::string_view name) const {
    const auto found = _definitions.find(name);
    if (found != _definitions.end()) return &found->second;
    return _parent ? _parent->FindDefinition(name) : nullptr;
}

std::vector<ContentFile> AssetLibrary::FilesEndingWith(std::string_view ending) const {
    std::vector<ContentFile> files;
    // Covers this library's own files, not its parent's.
    for (const auto& [name, file] : _files) {
        if (name.ends_with(ending)) files.push_back(file);
    }
    return files;
}

std::vector<std::string> AssetLibrary::Addresses() const {
    std::vector<std::string> addresses;
    for (const auto& [name, declaration] : _declarations) addresses.push_back(name);
    for (const auto& [name, file] : _files) {
        if (ContentBuilder::LoaderFor(name)) addresses.push_back(name);
    }
    for (const auto& [name, definition] : _definitions) {
        const auto required = [](const Value& parameter) { return parameter.tag == Syntax::kRequiredTag; };
        // A definition counts as an address only if it describes an object and can be built from
        // its name alone. One required parameter is enough to leave it out.
        if (definition.body.tag == Syntax::kObjectTag &&
            std::ranges::none_of(definition.parameters.Items(), required)) {
            addresses.push_back(name);
        }
    }
    return addresses;
}

std::vector<std::string> AssetLibrary::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, file] : _scenes) names.push_back(name);
    return names;
}

}  // namespace Mirrorling
