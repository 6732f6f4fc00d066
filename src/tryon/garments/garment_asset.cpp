/*
 * Loads a garment's model through an importer that other objects may share, then instantiates it
 * under this object.
 */
#include "tryon/garments/garment_asset.h"

#include "engine/scene/scene_object.h"

namespace Vorn::VTO {

MIRRORLING_REGISTER(GltfCustomAsset);

ClothGltfImport* GltfCustomAsset::Importer() const {
    return dynamic_cast<ClothGltfImport*>(GetImporter());
}

Task<bool> GltfCustomAsset::Load(ProgressCallback progress) {
    const Ref<ClothGltfImport> importer = Importer();
    _failed = false;
    if (!importer->Url().empty()) {
        // An import that another object of the same URL has finished is used as it is, without
        // reporting progress; one that ended in an error is run again.
        if (!importer->LoadingDone() || importer->LoadingError()) {
            importer->SetOnProgress(std::move(progress));
            _failed = !co_await importer->Load(importer->Url());
            // The object may have been destroyed during the wait, and then nothing may be
            // instantiated.
            if (_failed || IsDestroyed()) co_return false;
        }
        if (!CurrentScene()) InstantiateMainScene();
    }
    _loaded = true;
    co_return true;
}

Task<bool> GltfCustomAsset::Load(std::string url) {
    return GetImporter()->Load(std::move(url));
}

void GltfCustomAsset::ClearScenes() {
    for (Transform* child : GetTransform().Children()) Destroy(&child->GetObject());
}

}  // namespace Vorn::VTO
