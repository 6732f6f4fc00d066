#pragma once

#include "avatars/cache/custom_download_provider.h"
#include "avatars/cache/model_cache.h"
#include "backend/avatars/vorn_avatar.h"

namespace Vorn::Avatars {

/// Answers every request with one avatar's model in one format: from the model cache when that held a valid file as
/// the provider was made, and otherwise from the server, saving what arrives.
class CachingDownloadProvider final : public CustomDownloadProvider {
public:
    CachingDownloadProvider(std::shared_ptr<const AvatarsSDK::VornAvatar> avatar, AvatarsSDK::ModelFormat format);

    /// Deletes every cached model and preview.
    static void ClearCache();

    Result Request(std::string url) override;
    /// Logs a failed check and answers none.
    std::optional<std::string> GetCachePath() const;
    /// Writes on a worker, and logs a failure.
    Task<> SaveToCache(std::shared_ptr<AwaitableDownload> download);
    /// Forgets and deletes the cached file that the provider found.
    void ClearCachedData();

private:
    std::optional<ModelCache> Cache() const;

    std::shared_ptr<const AvatarsSDK::VornAvatar> _avatar;
    AvatarsSDK::ModelFormat _format;
    std::optional<std::string> _cachedFile;
};

}  // namespace Vorn::Avatars
