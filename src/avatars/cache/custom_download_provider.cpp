/*
 * Runs a download as a coroutine that polls it once a frame and passes its progress to the
 * callback.
 */
#include "avatars/cache/custom_download_provider.h"

#include <stdexcept>

namespace Vorn::Avatars {

DownloadProvider::Result CustomDownloadProvider::RequestTexture(std::string, bool) {
    throw std::logic_error("Textures outside an avatar's model file are not implemented");
    // Never reached, but it makes this a coroutine, so the error travels in the result instead of
    // leaving the call itself.
    co_return nullptr;
}

DownloadProvider::Result CustomDownloadProvider::Download(std::string url, LocalFiles localFiles) {
    const auto download = std::make_shared<AwaitableDownloadWithProgress>(url, localFiles);
    while (download->IsRunning()) {
        if (OnProgressUpdate) OnProgressUpdate(download->Progress());
        co_await NextFrame();
    }
    // Also sent when the download failed, so 1 means finished and not loaded.
    if (OnProgressUpdate) OnProgressUpdate(1);
    co_return download;
}

}  // namespace Vorn::Avatars
