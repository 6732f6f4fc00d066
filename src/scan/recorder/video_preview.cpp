/*
 * Plays a recorded video into a UI image when the hub asks for a replay, and clears up when the
 * replay ends. The base class runs the player, while Show and Hide in the derived classes decide
 * where the player's target texture appears.
 */
#include "scan/recorder/video_preview.h"

#include "core/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_object.h"

namespace Vorn::Recorder {

MIRRORLING_REGISTER(VideoPreviewImage);
MIRRORLING_REGISTER(VideoPreviewScreen);

void VideoPreviewBase::Describe(Type<VideoPreviewBase>& type) {
    type.Field("_recorderEvents", &VideoPreviewBase::_recorderEvents).Field("_image", &VideoPreviewBase::_image);
}

void VideoPreviewBase::OnStart() {
    _player = GetComponent<VideoPlayer>();
    _recorderEvents->OnReplay.Add(this, &VideoPreviewBase::Play);
    _recorderEvents->OnReplayEnd.Add(this, &VideoPreviewBase::Stop);
}

void VideoPreviewBase::OnDestroy() {
    if (_player) _player->ReleaseTargetTexture();
}

void VideoPreviewBase::Play(const std::string& path) {
    _isPlay = true;
    // The path is set before Show, which already takes the target texture from the player.
    _player->SetUrl(path);
    Show(*_player);
    _player->Play();
}

void VideoPreviewBase::Stop() {
    if (!_isPlay) return Log::Message("Video preview don't play");
    // The image lets go of the target texture before that is released below, or it would still
    // refer to it.
    Hide();
    _player->Stop();
    _player->ReleaseTargetTexture();
}

void VideoPreviewImage::Show(VideoPlayer& player) {
    // A replay that follows another must not take the first one's picture for the image's own.
    if (_image->GetTexture() != &player.TargetTexture()) _tmpTex = _image->GetTexture();
    _image->SetTexture(&player.TargetTexture());
}

void VideoPreviewImage::Hide() {
    _image->SetTexture(_tmpTex);
}

void VideoPreviewScreen::Describe(Type<VideoPreviewScreen>& type) {
    type.Extends<VideoPreviewBase>().Field("_canvas", &VideoPreviewScreen::_canvas);
}

void VideoPreviewScreen::Show(VideoPlayer& player) {
    player.ReleaseTargetTexture();
    // The limit is set before TargetTexture is asked for below, with any earlier texture released
    // first.
    player.SetLargestSize(ScreenSize());
    _canvas->SetEnabled(true);
    _image->SetTexture(&player.TargetTexture());
}

void VideoPreviewScreen::Hide() {
    _image->SetTexture(nullptr);
    _canvas->SetEnabled(false);
}

}  // namespace Vorn::Recorder
