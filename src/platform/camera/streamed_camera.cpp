/*
 * Opens a video stream on a worker and then picks frames from it by the time since it started.
 * StartRunning marks the camera as wanted and StopRunning withdraws that, so a stream that
 * finishes opening after a stop is let go instead of kept.
 */
#include "platform/camera/streamed_camera.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/worker.h"

namespace Mirrorling {
namespace {

// A size is whole or empty: if either setting is missing or not positive, neither is returned.
template <class T>
std::vector<T> SizeSetting(const char* widthKey, const char* heightKey) {
    const double width = Settings::Current().Number(widthKey, 0), height = Settings::Current().Number(heightKey, 0);
    if (width <= 0 || height <= 0) return {};
    return {T(width), T(height)};
}

}  // namespace

CameraOptics StreamedCamera::Optics() const {
    return {float(Settings::Current().Number("camera.focalLength", 0)),
            SizeSetting<float>("camera.sensorWidth", "camera.sensorHeight"),
            SizeSetting<int>("camera.pixelWidth", "camera.pixelHeight")};
}

Task<> StreamedCamera::StartRunning(PreviewFormat format) {
    _wanted = true;
    if (_stream) co_return;
    // A device can be opened only once, so a start that meets another shares its result.
    if (!_opening.IsRunning()) {
        VideoStream::Options options{.maxWidth = format.width, .maxHeight = format.height};
        if (format.portrait) {
            // For a portrait preview of 1280 by 720 the limits become 720 by 1280, and the crop's
            // aspect is 720 / 1280 = 0.5625.
            std::swap(options.maxWidth, options.maxHeight);
            options.cropAspect = float(format.height) / float(format.width);
        }
        // Holding `self` keeps the camera alive while the worker is in Open.
        _opening = RunOnWorker([self = shared_from_this(), format, options] { return self->Open(format, options); });
    }
    auto stream = co_await _opening;
    _opening = {};
    if (!_wanted) co_return;
    _stream = std::move(stream);
    _startTime = Clock::Now();
}

void StreamedCamera::StopRunning() {
    _wanted = false;
    _stream = nullptr;
}

CameraFrame StreamedCamera::LatestFrame() {
    if (!_stream) return nullptr;
    try {
        return _stream->FrameAt(StreamTime(Clock::Now() - _startTime));
    } catch (const MediaError& error) {
        Log::Error("The camera stopped. {}", error.what());
        // Dropping the stream makes later calls return null at once, so one failure is logged once
        // and not every frame.
        StopRunning();
        return nullptr;
    }
}

}  // namespace Mirrorling
