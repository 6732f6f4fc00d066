#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

#include "engine/render/camera.h"
#include "platform/media/mp4_writer.h"
#include "platform/media/recording_clock.h"

namespace Mirrorling {

/// Films a camera's view, without the UI, into a writer. Frames carry the clock's time, so a slow machine gives fewer
/// of them and never a shorter video.
class CameraInput final : public Owner {
public:
    CameraInput(std::shared_ptr<Mp4Writer> writer, const Mp4Format& format, RealtimeClock clock, Ref<Camera> camera);

    /// While there is none, the video holds its last picture.
    void SetCamera(Ref<Camera> camera) { _camera = std::move(camera); }
    /// Ends the video at the clock's present time. Throws what went wrong while filming.
    void Finish();

private:
    void FilmFrame();
    void CommitDrawnFrame();

    std::shared_ptr<Mp4Writer> _writer;
    RealtimeClock _clock;
    std::int64_t _frameLength;  // nanoseconds, as all times here
    Ref<Camera> _camera;
    Ref<RenderTexture> _target;

    std::int64_t _nextFrameDue = 0;
    std::optional<std::int64_t> _drawnAt;  // of the picture in the target, until it is committed
    std::shared_ptr<const Bitmap> _lastPicture;
    std::exception_ptr _failure;
};

}  // namespace Mirrorling
