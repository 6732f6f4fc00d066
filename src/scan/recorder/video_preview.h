#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"
#include "framework/events/rec_events_base.h"

namespace Vorn::Recorder {

/// Plays the replays of a recording hub with the video player on its own object.
class VideoPreviewBase : public SceneComponent {
public:
    static void Describe(Type<VideoPreviewBase>& type);

    void Play(const std::string& path);
    void Stop();

protected:
    /// Called before the player starts, and before it stops.
    virtual void Show(VideoPlayer& player) = 0;
    virtual void Hide() = 0;

    Ref<Image> _image;

private:
    void OnStart() override;
    void OnDestroy() override;

    Ref<RecEventsBase> _recorderEvents;
    Ref<VideoPlayer> _player;
    bool _isPlay = false;
};

/// Borrows an image for the replay, and gives it back its own texture afterwards.
class VideoPreviewImage final : public VideoPreviewBase {
private:
    void Show(VideoPlayer& player) override;
    void Hide() override;

    Ref<Texture> _tmpTex;
};

/// Shows the replay on a canvas of its own, at no more than the screen's resolution.
class VideoPreviewScreen final : public VideoPreviewBase {
public:
    static void Describe(Type<VideoPreviewScreen>& type);

private:
    void Show(VideoPlayer& player) override;
    void Hide() override;

    Ref<Canvas> _canvas;
};

}  // namespace Vorn::Recorder
