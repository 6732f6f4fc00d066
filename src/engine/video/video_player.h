#pragma once

#include "engine/audio/audio_source.h"
#include "engine/render/texture.h"
#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {

class VideoStream;

/// A video that ships as content. Content names one by the path of an .mp4 file.
class VideoClip final : public DataAsset {
public:
    explicit VideoClip(std::string path = {}) : _path(std::move(path)) {}

    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

/// Plays a local video into a texture, by the app's clock. A video that cannot be played is logged and stops.
class VideoPlayer final : public SceneComponent {
public:
    static void Describe(Type<VideoPlayer>& type);

    /// A path or a "file://" URL. Giving either source stops the player and replaces the other.
    void SetUrl(std::string value);
    void SetClip(VideoClip* value);
    const std::string& Url() const { return url; }
    VideoClip* Clip() const { return clip; }
    /// Larger videos are scaled down to fit, from the next preparation on. Zero sets no limit.
    void SetLargestSize(glm::ivec2 size) { _largestSize = size; }

    /// Opens the video off the main thread, shows its first frame and raises `prepareCompleted`.
    void Prepare();
    /// Prepares first where that is needed.
    void Play();
    /// Closes the video. The texture keeps its last frame.
    void Stop();
    bool IsPrepared() const { return _stream != nullptr; }
    bool IsPlaying() const { return _stream && _wantsToPlay; }

    /// The one given in content, or else the player's own. It takes the size of the video.
    Texture& TargetTexture();
    /// Frees the texture's pixels and leaves it black.
    void ReleaseTargetTexture();

    EngineEvent<> prepareCompleted;

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override { Stop(); }

    Routine<> Open(std::string path);
    void ShowDueFrame();
    void StartSound();

    std::string url;
    Ref<VideoClip> clip;
    Ref<Texture> targetTexture;
    Ref<AudioSource> audioSource;  // without one the video is silent
    bool loop = false;
    bool playOnEnable = false;

    glm::ivec2 _largestSize{0, 0};
    Task<> _opening;
    std::shared_ptr<VideoStream> _stream;
    std::shared_ptr<const Bitmap> _shownFrame;
    Ref<AudioClip> _soundTrack;
    double _time = 0;
    bool _wantsToPlay = false;
};

}  // namespace Mirrorling
