/*
 * Serves an avatar's model from disk where possible and from the server otherwise. The cache is
 * checked once, at construction, and the path found there decides which way a request starts.
 * Cache trouble is logged and never costs the caller the model, while a missing server address is
 * an error. Files are written on a worker.
 */
#include "avatars/cache/caching_download_provider.h"

#include <fmt/core.h>

#include <filesystem>

#include "core/files.h"
#include "core/log.h"
#include "core/worker.h"

namespace Vorn::Avatars {
namespace {

#ifdef __OPTIMIZE__
constexpr bool kIsDebugBuild = false;
#else
constexpr bool kIsDebugBuild = true;
#endif

}  // namespace

// `_cachedFile` is set by a method that reads `_avatar` and `_format`, so those two must stay
// declared before it in the class.
CachingDownloadProvider::CachingDownloadProvider(std::shared_ptr<const AvatarsSDK::VornAvatar> avatar,
                                                 AvatarsSDK::ModelFormat format)
    : _avatar(std::move(avatar)), _format(format), _cachedFile(GetCachePath()) {}

void CachingDownloadProvider::ClearCache() {
    RemoveTree(CacheRoot());
}

DownloadProvider::Result CachingDownloadProvider::Request(std::string) {
    const std::string model = fmt::format("{} {}", _avatar->Scan->id, FormatName(_format));
    if (_cachedFile) {
        if (kIsDebugBuild) Log::Message("Loading avatar {} from cache.", model);
        const auto cached = co_await Download("file://" + *_cachedFile, LocalFiles::Read);
        // The file may have gone or become unreadable since the check, so an empty result falls
        // through to the server.
        if (!cached->Data().empty()) co_return cached;
    }

    if (kIsDebugBuild) Log::Message("Loading avatar {} from server.", model);
    // `at` throws if the avatar has no entry for the format; an entry that is there but null gets
    // the clearer message below.
    const auto& urls = _avatar->Urls.at(static_cast<int>(_format));
    if (!urls) throw std::runtime_error(fmt::format("The avatar {} has no address", model));
    // Unlike the cached path above, an address that comes from the server may not name a local
    // file.
    const auto download = co_await Download(urls->GetMainUrl(), LocalFiles::Refuse);
    const std::size_t size = download->Data().size();
    if (kIsDebugBuild) Log::Message("Downloaded avatar {}: {}", model, size ? fmt::format("{} bytes", size) : "empty");
    // An empty download is not stored but still returned, so the caller can see the failure. A
    // model is returned only after the attempt to save it is over.
    if (size > 0) co_await SaveToCache(download);
    co_return download;
}

std::optional<std::string> CachingDownloadProvider::GetCachePath() const {
    std::optional<std::string> path;
    // Looking for the file can throw, for example on a malformed time. The guard turns that into
    // no cached file, so the constructor still succeeds.
    Log::Guard([&] {
        if (const std::optional<ModelCache> cache = Cache()) path = cache->FindValidFile();
    });
    return path;
}

Task<> CachingDownloadProvider::SaveToCache(std::shared_ptr<AwaitableDownload> download) {
    const std::optional<ModelCache> cache = Cache();
    if (!cache || !download->Succeeded()) co_return;
    // The worker reads the model through a reference, which stays valid because the lambda also
    // shares ownership of the download. The cache is captured as a copy.
    co_await RunOnWorker([cache, download, &model = download->Data()] { Log::Guard([&] { cache->Save(model); }); });
}

void CachingDownloadProvider::ClearCachedData() {
    if (!_cachedFile) return;
    if (kIsDebugBuild) Log::Warning("Clear cache {}", *_cachedFile);
    // The path is taken out before anything is deleted, so the next request goes to the server
    // even if the deletion fails. What goes is the file's whole folder, which belongs to this scan
    // and format alone.
    const std::filesystem::path file = *std::exchange(_cachedFile, std::nullopt);
    RemoveTree(file.parent_path());
}

std::optional<ModelCache> CachingDownloadProvider::Cache() const {
    return ModelCache::For(_avatar->Scan->id, FormatName(_format), _avatar->Scan->processed_at);
}

}  // namespace Vorn::Avatars
