/*
 * Ties a glTF import to its address and to the download provider that the base importer and the
 * progress callback share.
 */
#include "avatars/loading/avatar_gltf_import.h"

#include "avatars/cache/caching_download_provider.h"
#include "avatars/loading/avatar_gltf_material_generator.h"

namespace Vorn::Avatars {

MIRRORLING_REGISTER(AvatarGltfImport);

// The base gets a copy of the provider, since it is built before the members and the move empties
// the parameter.
AvatarGltfImport::AvatarGltfImport(std::string url, std::shared_ptr<CustomDownloadProvider> provider)
    : GltfImport(provider, std::make_unique<AvatarGltfMaterialGenerator>()),
      _url(std::move(url)),
      _progressProvider(std::move(provider)) {}

void AvatarGltfImport::SetOnProgress(ProgressCallback progress) {
    if (_progressProvider) _progressProvider->OnProgressUpdate = std::move(progress);
}

CachingDownloadProvider* AvatarGltfImport::CachingProvider() const {
    return dynamic_cast<CachingDownloadProvider*>(_progressProvider.get());
}

}  // namespace Vorn::Avatars
