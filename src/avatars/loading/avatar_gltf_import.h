#pragma once

#include "avatars/cache/custom_download_provider.h"
#include "engine/gltf/gltf_import.h"

namespace Vorn::Avatars {

class CachingDownloadProvider;

/// The importer of one avatar model. Avatar objects with the same address share one.
class AvatarGltfImport final : public GltfImport {
public:
    /// An avatar that is embedded or not ready has no address.
    explicit AvatarGltfImport(std::string url = {}, std::shared_ptr<CustomDownloadProvider> provider = nullptr);

    const std::string& Url() const { return _url; }
    void SetOnProgress(ProgressCallback progress);
    /// Null when the provider is of another kind, or there is none.
    CachingDownloadProvider* CachingProvider() const;

private:
    std::string _url;
    std::shared_ptr<CustomDownloadProvider> _progressProvider;
};

}  // namespace Vorn::Avatars
