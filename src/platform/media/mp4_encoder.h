#pragma once

#include <optional>
#include <vector>

#include "platform/media/ffmpeg.h"
#include "platform/media/mp4_writer.h"

namespace Mirrorling {

/// The synchronous half of `Mp4Writer`, whose contract it shares.
class Mp4Encoder {
public:
    Mp4Encoder(std::string path, const Mp4Format& format);

    void AddFrame(const Bitmap& picture, std::int64_t timestamp);
    void AddSamples(std::span<const float> samples, std::int64_t timestamp);
    std::string Finish();

private:
    struct Track {
        AVStream* stream = nullptr;
        FFmpeg::Owned<AVCodecContext> codec;
        FFmpeg::Owned<AVFrame> frame{av_frame_alloc()};
    };

    /// The file being written, which is deleted unless it was renamed into place.
    struct PartialFile {
        ~PartialFile();
        std::string path;
    };

    void OpenVideo(const Mp4Format& format);
    void OpenAudio(const Mp4Format& format);
    void AddStream(Track& track, FFmpeg::Options& options);
    void EncodePendingSamples();
    /// Ends the sound no earlier than the picture.
    void FinishSound();
    /// A null frame flushes the codec.
    void Encode(Track& track, const AVFrame* frame);

    std::string _path;
    PartialFile _partial;
    FFmpeg::Owned<AVFormatContext> _output;
    Track _video;
    Track _audio;
    FFmpeg::Owned<SwsContext> _scaler;
    FFmpeg::Owned<AVPacket> _packet{av_packet_alloc()};

    std::optional<std::int64_t> _lastFrameTime;  // microseconds
    std::int64_t _lastFrameInterval = 0;
    std::vector<float> _pendingSamples;
    std::int64_t _encodedSamples = 0;  // per channel
};

}  // namespace Mirrorling
