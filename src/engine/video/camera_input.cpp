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
    // A video's last frame lasts as long as the one before it, so the last picture is given for both of the final
    // frames. The writer drops those whose time is already taken.
    const std::int64_t lastButOne = std::max<std::int64_t>(0, _clock.Timestamp() - 2 * _frameLength);
    if (_drawnAt) _drawnAt = std::min(*_drawnAt, lastButOne);
    CommitDrawnFrame();
    _writer->CommitFrame(_lastPicture, lastButOne);
    _writer->CommitFrame(_lastPicture, lastButOne + _frameLength);
}

}  // namespace Mirrorling
