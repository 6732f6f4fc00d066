#pragma once

#include <functional>

#include "avatars/loading/avatar_gltf_import.h"
#include "engine/gltf/gltf_asset.h"

/// The model of an avatar object: imported once, and instantiated under the object as its child "Scene".
class GltfCustomAsset final : public Mirrorling::GltfAsset {
public:
    /// Gives the importer of a model whose address couldn't be had when the object was made, or null while it still
    /// can't be had.
    using ImporterSource = std::function<Mirrorling::Task<Mirrorling::Ref<Vorn::Avatars::AvatarGltfImport>>()>;

    /// Null while it has none. Give it one with `SetImporter`.
    Vorn::Avatars::AvatarGltfImport* Importer() const;
    /// Each load of a model without an address asks the source first, until the source gives one.
    void SetImporterSource(ImporterSource source) { _importerSource = std::move(source); }
    /// A model that is due but whose address is still to be had, unlike one of an avatar that isn't ready.
    bool AwaitsImporter() const { return static_cast<bool>(_importerSource); }
    /// Whether this asset's own load imported the model.
    bool Loaded() const { return _loaded; }
    /// For a model that ships with the app.
    void MarkLoaded() { _loaded = true; }

    /// Imports the model unless that is done, and instantiates it unless that is done. False after a failure, which
    /// also clears the cached model, when the model's address can't be had, and when the asset was destroyed meanwhile.
    Mirrorling::Task<bool> Load(Vorn::Avatars::ProgressCallback progress);
    /// Only imports.
    Mirrorling::Task<bool> Load(std::string url) override;
    /// Destroys every child of the object.
    void ClearScenes() override;

private:
    /// Takes the source's importer, if it gives one.
    Mirrorling::Task<bool> TakeImporterFromSource();

    bool _loaded = false;
    ImporterSource _importerSource;
};
