#pragma once

#include <functional>
#include <map>
#include <memory>

#include "core/object.h"
#include "engine/content/syntax.h"

namespace Mirrorling {

class AssetLibrary;
class SceneObject;

struct ContentFile {
    /// What content calls it: its path below the content folder, such as "shaders/unlit.shader".
    std::string name;
    std::string path;
};

/// Makes the asset that a file of some extension stands for. Throws when the file is unusable.
using FileLoader = Ref<DataAsset> (*)(const ContentFile& file, AssetLibrary& library);

/// A set of content files: the app's own, or a downloaded package, which falls back on its parent. An asset is made
/// when it is first asked for, and then kept. Its address is its name, `root/nested`, a template's name or a file's
/// name.
class AssetLibrary {
public:
    /// Reads the `.assets` files. Throws a `DataError` for a malformed one. The parent must outlive the library.
    explicit AssetLibrary(const std::vector<ContentFile>& files, AssetLibrary* parent = nullptr);

    static AssetLibrary& OfApp();
    /// Every file below the folder, in order of name; none when there is no such folder.
    static std::vector<ContentFile> ListFolder(const std::string& folder);
    /// See `MIRRORLING_FILE_LOADER`.
    static bool RegisterLoader(const char* extension, FileLoader loader);

    /// Empty when there is no such asset. Throws when it is malformed, and then keeps nothing of the attempt.
    Ref<DataAsset> Find(std::string_view address);

    /// Throws also when there is no such asset or it is no `T`.
    template <class T>
    Ref<T> Load(std::string_view address) {
        Ref<T> asset = Find(address).template As<T>();
        if (!asset) ThrowMissing(address, typeid(T));
        return asset;
    }

    /// Here or in the parent; null when there is none.
    const ContentFile* FindFile(std::string_view name) const;

    /// These tell of this library alone.
    std::vector<ContentFile> FilesEndingWith(std::string_view ending) const;
    /// The top-level assets, the templates that need no argument and the files that have a loader.
    std::vector<std::string> Addresses() const;
    /// A scene is named like its file, without the folder and ".scene".
    std::vector<std::string> SceneNames() const;
    bool HasScene(std::string_view name) const { return _scenes.contains(name); }

    /// The scene's root objects, detached. Throws when the scene is missing or malformed, and leaves nothing behind.
    std::vector<Ref<SceneObject>> BuildScene(std::string_view name);

private:
    friend class ContentBuilder;

    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    [[noreturn]] static void ThrowMissing(std::string_view address, const std::type_info& type);
    void Index(const ContentFile& file);
    const Syntax::Definition* FindDefinition(std::string_view name) const;

    AssetLibrary* _parent;
    ByName<ContentFile> _files, _scenes;
    ByName<Syntax::Definition> _definitions;
    ByName<Value> _declarations;
    ByName<Ref<DataAsset>> _assets;
};

}  // namespace Mirrorling

/// Lets content refer to files of an extension as assets: `MIRRORLING_FILE_LOADER(".png", LoadPicture);`
#define MIRRORLING_FILE_LOADER(extension, loader)                                 \
    [[maybe_unused]] static const bool MIRRORLING_JOIN(registered, __COUNTER__) = \
        ::Mirrorling::AssetLibrary::RegisterLoader(extension, loader)
