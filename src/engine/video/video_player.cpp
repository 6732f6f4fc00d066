/*
 * Opens a video and decodes its whole sound track on a worker, then shows frames by a time of its
 * own that `OnUpdate` advances. `Play` merely records a wish when no stream is open yet, and
 * `Open` honours it once there is one. `Stop` undoes all of this; a new source, disabling, the
 * video's end and a media error all go through it.
 */
#include "engine/video/video_player.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/worker.h"
#include "engine/content/asset_library.h"
#include "platform/audio/audio_output.h"
#include "platform/media/video_stream.h"

namespace Mirrorling {
namespace {

constexpr std::string_view kFileScheme = "file://";

Ref<DataAsset> LoadClip(const ContentFile& file, AssetLibrary&) {
    return Create<VideoClip>(file.path);
}

/// As long as the video, so that both stay in step when they loop. Empty for a silent video.
Sound SoundOf(const std::string& path, double duration) {
    Sound sound{.sampleRate = AudioOutput::kSampleRate, .channels = 2};
    for (const float sample : DecodeSoundTrack(path, sound.sampleRate)) {
        // Clamped first, as a decoded sample may exceed full scale: 1.5 becomes 32767 instead of
        // overflowing 16 bits.
        sound.samples.push_back(int16_t(glm::clamp(sample, -1.0f, 1.0f) * INT16_MAX));
    }
    constexpr double kLongestPadding = 60;  // seconds; a damaged file may claim any duration
    // Pads with silence or cuts. With 4 s of sound, a 5 s video adds 1 s of zeros, while a claimed
    // 70 s is over the limit of 64 and leaves the sound as it is.
    if (!sound.samples.empty() && duration > 0 && duration < sound.Seconds() + kLongestPadding) {
        // Rounded to whole sample frames before the channels are counted, so a left and right pair
        // is never split.
        sound.samples.resize(size_t(duration * sound.sampleRate) * sound.channels);
    }
    return sound;
}

}  // namespace

MIRRORLING_REGISTER(VideoPlayer);
MIRRORLING_FILE_LOADER(".mp4", LoadClip);

void VideoPlayer::Describe(Type<VideoPlayer>& type) {
    type.Field("url", &VideoPlayer::url)
        .Field("clip", &VideoPlayer::clip)
        .Field("targetTexture", &VideoPlayer::targetTexture)
        .Field("audioSource", &VideoPlayer::audioSource)
        .Field("loop", &VideoPlayer::loop)
        .Field("playOnEnable", &VideoPlayer::playOnEnable)
        .Field("prepareCompleted", &VideoPlayer::prepareCompleted);
    type.Method("Prepare", &VideoPlayer::Prepare).Method("Play", &VideoPlayer::Play).Method("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::SetUrl(std::string value) {
    // Comes first, so that an opening still under way can't deliver the old source.
    Stop();
    url = std::move(value);
    clip = nullptr;
}

void VideoPlayer::SetClip(VideoClip* value) {
    Stop();
    clip = value;
    url.clear();
}

void VideoPlayer::OnEnable() {
    if (playOnEnable) Play();
}

void VideoPlayer::Prepare() {
    // Calling again changes nothing while a stream is open or on its way; new options count only
    // after a `Stop`.
    if (_stream || _opening.IsRunning()) return;
    const std::string path = clip ? clip->Path() : url.substr(url.starts_with(kFileScheme) ? kFileScheme.size() : 0);
    if (path.empty()) return;
    if (!clip && !Folders::Current().Holds(path))
        return Log::Error("A video outside the app's own files is never played");
    _opening = Open(path);
}

Routine<> VideoPlayer::Open(std::string path) try {
    const VideoStream::Options options{.loop = loop, .maxWidth = _largestSize.x, .maxHeight = _largestSize.y};
    // The worker gets copies and touches no member, since the player may change meanwhile. Without
    // an audio source the sound isn't decoded at all.
    auto [stream, sound] = co_await RunOnWorker([path, options, withSound = bool(audioSource)] {
        auto opened = VideoStream::OpenFile(path, options);
        Sound track = withSound ? SoundOf(path, opened->Duration()) : Sound();
        return std::pair(std::move(opened), std::move(track));
    });
    _stream = std::move(stream);
    _soundTrack = sound.samples.empty() ? nullptr : Create<AudioClip>(std::move(sound));
    _time = 0;
    // Before the event, so that its listeners find the texture filled. If this throws, neither the
    // sound nor the event follows.
    ShowDueFrame();
    if (_wantsToPlay) StartSound();
    prepareCompleted();
} catch (const std::exception&) {
    Log::Exception();
}

void VideoPlayer::Play() {
    if (IsPlaying()) return;
    // Enough by itself during an opening, when `Prepare` returns at once.
    _wantsToPlay = true;
    if (_stream) {
        StartSound();
    } else {
        Prepare();
    }
}

void VideoPlayer::Stop() {
    _opening.Cancel();
    _wantsToPlay = false;
    _stream = nullptr;
    _shownFrame = nullptr;
    // Without a sound track of the player's own, the source's clip is left alone.
    if (std::exchange(_soundTrack, nullptr) && audioSource) audioSource->SetClip(nullptr);
}

void VideoPlayer::StartSound() {
    if (!_soundTrack || !audioSource) return;
    audioSource->SetClip(_soundTrack);
    audioSource->SetLoop(loop);
    audioSource->Play();
}

void VideoPlayer::OnUpdate() {
    if (!IsPlaying()) return;
    _time += Clock::Delta();
    ShowDueFrame();
    // Needs both, so a stated duration that is too short doesn't by itself cut the video off.
    if (_time >= _stream->Duration() && _stream->HasEnded()) Stop();
}

void VideoPlayer::ShowDueFrame() {
    try {
        auto frame = _stream->FrameAt(_time);
        // The same pointer means the same picture, which spares the upload when updates outpace
        // the video's frames.
        if (frame == _shownFrame) return;
        TargetTexture().SetPixels(*frame);
        _shownFrame = std::move(frame);
    } catch (const MediaError&) {
        Stop();
        // `OnUpdate` uses `_stream` right after this call, and `Stop` has just cleared it, so the
        // exception must carry on past that line.
        throw;
    }
}

Texture& VideoPlayer::TargetTexture() {
    if (!targetTexture) targetTexture = Create<Texture>(Bitmap(1, 1, Color::Black()));
    return *targetTexture;
}

void VideoPlayer::ReleaseTargetTexture() {
    // Makes no texture if none exists yet.
    if (targetTexture) targetTexture->SetPixels(Bitmap(1, 1, Color::Black()));
}

}  // namespace Mirrorling
