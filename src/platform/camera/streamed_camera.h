#pragma once

#include <functional>

#include "platform/camera/cameras.h"
#include "platform/media/video_stream.h"

namespace Mirrorling {

/// A camera whose pictures come from a `VideoStream`. It cannot be turned, so a portrait preview is the middle of its
/// picture. Its optics are those given in the settings.
class StreamedCamera : public CameraDevice, public std::enable_shared_from_this<StreamedCamera> {
public:
    bool IsFrontFacing() const override { return true; }
    CameraOptics Optics() const override;

    Task<> StartRunning(PreviewFormat format) override;
    void StopRunning() override;
    bool IsRunning() const override { return _stream != nullptr; }
    CameraFrame LatestFrame() override;

protected:
    /// Runs on a worker.
    virtual std::shared_ptr<VideoStream> Open(PreviewFormat format, VideoStream::Options options) const = 0;
    /// How far into the stream the camera is, `elapsed` seconds after it started.
    virtual double StreamTime(double elapsed) const = 0;

private:
    std::shared_ptr<VideoStream> _stream;
    Task<std::shared_ptr<VideoStream>> _opening;
    bool _wanted = false;
    double _startTime = 0;
};

}  // namespace Mirrorling
