/*
 * Finds a scan's preview picture on disk or fetches it, and keeps a fetched one for next time.
 * Failures on either path become an empty texture instead of an exception where they are expected,
 * so that the disk can fall back to the server. Encoding and writing happen on a worker.
 */
#include "avatars/cache/preview_cache.h"

#include "avatars/cache/model_cache.h"
#include "core/log.h"
#include "core/worker.h"
#include "engine/render/texture.h"
#include "framework/web/requests.h"

namespace Vorn::Avatars {
namespace {

Task<Ref<Texture>> LoadCachedImage(std::string file) {
    try {
        // Reading is inside the `try` as well, so a file that can't be read is handled like one
        // that can't be decoded.
        co_return co_await Texture::Decode(ReadBytes(file));
    } catch (const std::exception& failure) {
        Log::Warning("A cached preview is unreadable: {}", failure.what());
        RemovePath(file);
        co_return nullptr;
    }
}

Task<Ref<Texture>> LoadRemoteImage(std::string url) {
    if (url.empty()) co_return nullptr;
    const WebRequest request = co_await Requests::Image(url, false);
    co_return Requests::Success(request) ? request.texture : nullptr;
}

// The worker gets its own pixels by value, so it doesn't depend on the texture while it encodes.
Task<> SaveToCache(std::string file, Bitmap pixels) {
    return RunOnWorker([file = std::move(file), pixels = std::move(pixels)] { WriteFile(file, EncodePng(pixels)); });
}

}  // namespace

Task<Ref<Texture>> LoadPreview(std::string scanId, std::string url) {
    const std::optional<std::string> folder = ScanCacheFolder(scanId);
    if (!folder) co_return co_await LoadRemoteImage(url);

    const std::string file = *folder + "/preview.png";
    if (FileExists(file)) {
        if (Ref<Texture> cached = co_await LoadCachedImage(file)) co_return cached;
    }
    Ref<Texture> downloaded = co_await LoadRemoteImage(url);
    // Not awaited: the caller gets the picture without waiting for the file to be written.
    if (downloaded) SaveToCache(file, downloaded->Pixels());
    co_return downloaded;
}

}  // namespace Vorn::Avatars
