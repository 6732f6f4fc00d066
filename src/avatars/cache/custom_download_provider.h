#pragma once

#include <functional>

#include "engine/gltf/download.h"

namespace Vorn::Avatars {

/// Takes a fraction from 0 to 1. May be empty.
using ProgressCallback = std::function<void(float)>;

class AwaitableDownloadWithProgress final : public AwaitableDownload {
public:
    using AwaitableDownload::AwaitableDownload;

    float Progress() const { return Fraction(); }
};

/// Reports the progress of each download once a frame, and 1 at its end.
class CustomDownloadProvider : public DownloadProvider {
public:
    Result Request(std::string url) override { return Download(std::move(url), LocalFiles::Read); }
    /// Fails: avatar models carry their textures inside the model file.
    Result RequestTexture(std::string url, bool nonReadable) override;

    ProgressCallback OnProgressUpdate;

protected:
    Result Download(std::string url, LocalFiles localFiles);
};

}  // namespace Vorn::Avatars
