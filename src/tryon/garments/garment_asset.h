#pragma once

#include "engine/gltf/gltf_asset.h"
#include "tryon/garments/cloth_gltf_import.h"

namespace Vorn::VTO {

/// The model of a garment object, instantiated under it once it has loaded.
class GltfCustomAsset final : public GltfAsset {
public:
    ClothGltfImport* Importer() const;
    /// Whether the model is there, or the garment has none to load.
    bool Loaded() const { return _loaded; }
    /// Whether its last load ended without a model.
    bool Failed() const { return _failed; }

    /// True when the garment counts as loaded afterwards. A failed import is tried again by the next call.
    Task<bool> Load(ProgressCallback progress);
    /// Only imports.
    Task<bool> Load(std::string url) override;
    /// Destroys every child of the object.
    void ClearScenes() override;

private:
    bool _loaded = false;
    bool _failed = false;
};

}  // namespace Vorn::VTO
