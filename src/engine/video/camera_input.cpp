#include "engine/video/camera_input.h"

#include "engine/render/render_system.h"
#include "engine/scene/runtime.h"

namespace Mirrorling {

CameraInput::CameraInput(std::shared_ptr<Mp4Writer> writer, const Mp4Format& format, RealtimeClock clock,
                         Ref<Camera> camera)
    : _writer(std::move(writer)),
      _clock(clock),
      _frameLength(1'000'000'000 / format.frameRate),
      _camera(std::move(camera)),
      _target(Create<RenderTexture>(format.width, format.height)) {
    Runtime::Current().On(Phase::Render).Add(this, &CameraInput::FilmFrame);
}

void CameraInput::FilmFrame() {
    const std::int64_t now = _clock.Timestamp();
    const std::int64_t jitter = _frameLength / 4;
    if (_failure || !_camera || now + jitter < _nextFrameDue || !_writer->HasRoom()) return;
    try {
        // A picture is read only when the next one is due, so that the frame loop doesn't wait for it to be drawn.
        CommitDrawnFrame();
        AppState<RenderSystem>().RenderSmoothed(*_camera, *_target);
        _drawnAt = _lastPicture ? now : 0;
        _nextFrameDue = std::max(_nextFrameDue, now - jitter) + _frameLength;
    } catch (...) {
        _failure = std::current_exception();
    }
}

void CameraInput::CommitDrawnFrame() {
    if (!_drawnAt) return;
    _lastPicture = std::make_shared<Bitmap>(_target->ReadPixels());
    _writer->CommitFrame(_lastPicture, *std::exchange(_drawnAt, std::nullopt));
}

void CameraInput::Finish() {
    _camera = nullptr;
    if (_failure) std::rethrow_exception(_failure);
    CommitDrawnFrame();
    // A video's last frame lasts as long as the one before it. The writer drops these two unless there is a gap to
    // fill.
    for (const int framesLeft : {2, 1}) {
        const std::int64_t time = _clock.Timestamp() - framesLeft * _frameLength;
        _writer->CommitFrame(_lastPicture, time);
    }
}

}  // namespace Mirrorling
