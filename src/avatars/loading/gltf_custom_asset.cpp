/*
 * Loads an avatar's model and puts it into the scene. A load first swaps in the importer from the
 * source if the address is still missing, then imports, then instantiates. Each stage is skipped
 * when it is already done, so a repeated load makes no second scene.
 */
#include "avatars/loading/gltf_custom_asset.h"

#include "avatars/cache/caching_download_provider.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"

using namespace Mirrorling;
using Vorn::Avatars::AvatarGltfImport;

MIRRORLING_REGISTER(GltfCustomAsset);

AvatarGltfImport* GltfCustomAsset::Importer() const {
    return dynamic_cast<AvatarGltfImport*>(GetImporter());
}

Task<bool> GltfCustomAsset::Load(Vorn::Avatars::ProgressCallback progress) {
    if (_importerSource && Importer()->Url().empty() && !co_await TakeImporterFromSource()) co_return false;
    const Ref<AvatarGltfImport> importer = Importer();
    // An importer that finished without error is reused as it is, while one that ended in an error
    // is loaded again.
    if (!importer->LoadingDone() || importer->LoadingError()) {
        importer->SetOnProgress(std::move(progress));
        if (!co_await importer->Load(importer->Url())) {
            Log::Error("Importer finished with error? {}", importer->LoadingError() ? "True" : "False");
            if (auto* cache = importer->CachingProvider()) cache->ClearCachedData();
            co_return false;
        }
        _loaded = true;
    }
    // The object may have been destroyed while the import was awaited.
    if (IsDestroyed()) co_return false;
    if (!CurrentScene()) InstantiateMainScene();
    co_return true;
}

Task<bool> GltfCustomAsset::TakeImporterFromSource() {
    const Ref<AvatarGltfImport> found = co_await _importerSource();
    if (IsDestroyed()) co_return false;
    if (!found || found->Url().empty()) {
        Log::Warning("The model's address can't be had: {}", GetObject().Name());
        co_return false;
    }
    SetImporter(found);
    // Ends AwaitsImporter, and later loads no longer ask. The failures above keep the source, so
    // the next load asks again.
    _importerSource = nullptr;
    co_return true;
}

Task<bool> GltfCustomAsset::Load(std::string url) {
    return Ref<GltfImport>(GetImporter())->Load(std::move(url));
}

void GltfCustomAsset::ClearScenes() {
    GltfAsset::ClearScenes();
    for (Transform* child : GetTransform().Children()) Destroy(&child->GetObject());
}
