#pragma once

#include "avatars/loading/avatar_gltf_import.h"
#include "engine/gltf/gltf_asset.h"

/// The model of an avatar object: imported once, and instantiated under the object as its child "Scene".
class GltfCustomAsset final : public Mirrorling::GltfAsset {
public:
    /// Null while it has none. Give it one with `SetImporter`.
    Vorn::Avatars::AvatarGltfImport* Importer() const;
    /// Whether this asset's own load imported the model.
    bool Loaded() const { return _loaded; }
    /// For a model that ships with the app.
    void MarkLoaded() { _loaded = true; }

    /// Imports the model unless that is done, and instantiates it unless that is done. False after a failure, which
    /// also clears the cached model, and when the asset was destroyed meanwhile.
    Mirrorling::Task<bool> Load(Vorn::Avatars::ProgressCallback progress);
    /// Only imports.
    Mirrorling::Task<bool> Load(std::string url) override;
    /// Destroys every child of the object.
    void ClearScenes() override;

private:
    bool _loaded = false;
};
