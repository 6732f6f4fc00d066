#pragma once

#include "platform/camera/streamed_camera.h"

namespace Mirrorling {

/// Plays a video file over and over as a front camera.
class VideoFileCamera final : public StreamedCamera {
public:
    explicit VideoFileCamera(std::string path) : _path(std::move(path)) {}

private:
    std::shared_ptr<VideoStream> Open(PreviewFormat, VideoStream::Options options) const override {
        options.loop = true;
        return VideoStream::OpenFile(_path, options);
    }
    double StreamTime(double elapsed) const override { return elapsed; }

    const std::string _path;
};

}  // namespace Mirrorling
