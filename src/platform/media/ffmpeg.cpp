/*
 * Opens video files and cameras with FFmpeg and decodes one stream of them. The open functions
 * give an owned input, which a StreamDecoder takes over; Next then moves packets from the input to
 * the codec until a frame comes out. Negative results become a MediaError in Check, apart from the
 * few codes that steer the decoding loop. After the end, Rewind has to come before Next can give
 * frames again.
 */
#include "platform/media/ffmpeg.h"

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavutil/display.h>
}

#include <fmt/format.h>

#include <cmath>
#include <mutex>

#include "platform/media/media_error.h"

namespace Mirrorling::FFmpeg {
namespace {

// Limits the area and not the sides: 8192x2048 has just this many pixels, while 8192x4096 has
// twice as many and is refused.
constexpr int64_t kMaxPixels = 4096 * 4096;

Owned<AVFormatContext> OpenInput(const std::string& url, const AVInputFormat* format, Options& options,
                                 const std::string& name) {
    AVFormatContext* input = nullptr;
    // On failure FFmpeg frees the context itself, so nothing leaks when Check throws before the
    // pointer has an owner.
    Check(avformat_open_input(&input, url.c_str(), format, options.Get()), "open " + name);
    return Owned<AVFormatContext>(input);
}

}  // namespace

void Deleter::operator()(AVFormatContext* format) const {
    // Only an opened input has an iformat. An output's file must be closed by hand, as
    // avformat_free_context leaves it open; a pb that is already null is fine.
    if (format->iformat) return avformat_close_input(&format);
    avio_closep(&format->pb);
    avformat_free_context(format);
}

void Initialize() {
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_QUIET);
        avdevice_register_all();
    });
}

int Check(int result, std::string_view action) {
    if (result >= 0) return result;
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, reason, sizeof reason);
    throw MediaError(fmt::format("Cannot {}: {}", action, reason));
}

Owned<AVFormatContext> OpenFile(const std::string& path) {
    Initialize();
    Options options;
    options.Set("protocol_whitelist", "file");
    options.Set("format_whitelist", "mov,mp4,matroska,webm,avi");
    // The "file:" prefix keeps a path such as "a:b.mp4" from being read as a protocol name.
    return OpenInput("file:" + path, nullptr, options, "the video " + path);
}

Owned<AVFormatContext> OpenCamera(const std::string& devicePath, int width, int height) {
    Initialize();
    const auto open = [&](bool compressed) {
        Options options;
        options.Set("video_size", fmt::format("{}x{}", width, height));
        if (compressed) options.Set("input_format", "mjpeg");
        return OpenInput(devicePath, av_find_input_format("video4linux2"), options, "the camera " + devicePath);
    };
    // Over USB, most webcams reach their full frame rate only with compressed frames.
    try {
        return open(true);
    } catch (const MediaError&) {
        return open(false);
    }
}

StreamDecoder::StreamDecoder(Owned<AVFormatContext> input, AVMediaType type) : _input(std::move(input)) {
    Check(avformat_find_stream_info(_input.get(), nullptr), "read the streams");
    const AVCodec* decoder = nullptr;
    // The result is the stream's index, or negative when there is no stream of this type, so Check
    // must see it before it is used as a subscript.
    _stream = _input->streams[Check(av_find_best_stream(_input.get(), type, -1, -1, &decoder, 0), "find a stream")];
    _codec.reset(avcodec_alloc_context3(decoder));
    Check(avcodec_parameters_to_context(_codec.get(), _stream->codecpar), "set up the decoder");
    _codec->max_pixels = kMaxPixels;
    Check(avcodec_open2(_codec.get(), decoder, nullptr), "open the decoder");
}

const AVFrame* StreamDecoder::Next() {
    while (true) {
        // Asks for a frame before sending more, because one packet can hold several. EAGAIN means
        // that the codec needs another packet.
        const int received = avcodec_receive_frame(_codec.get(), _frame.get());
        if (received == AVERROR_EOF) return nullptr;
        if (received != AVERROR(EAGAIN)) {
            Check(received, "decode a frame");
            return _frame.get();
        }
        av_packet_unref(_packet.get());
        const int read = av_read_frame(_input.get(), _packet.get());
        if (read == AVERROR_EOF) {
            // A null packet makes the codec give out the frames it still holds; after them it
            // reports the end.
            Check(avcodec_send_packet(_codec.get(), nullptr), "finish decoding");
            continue;
        }
        Check(read, "read a frame");
        if (_packet->stream_index != _stream->index) continue;
        // A damaged packet costs one frame, not the whole stream.
        const int sent = avcodec_send_packet(_codec.get(), _packet.get());
        if (sent != AVERROR_INVALIDDATA) Check(sent, "decode a frame");
    }
}

void StreamDecoder::Rewind() {
    const int64_t start = _stream->start_time == AV_NOPTS_VALUE ? 0 : _stream->start_time;
    Check(av_seek_frame(_input.get(), _stream->index, start, AVSEEK_FLAG_BACKWARD), "rewind");
    // Drops what was decoded before the seek, and lets a codec that has reached its end accept
    // packets again.
    avcodec_flush_buffers(_codec.get());
}

double StreamDecoder::TimeOf(const AVFrame& frame) const {
    if (frame.best_effort_timestamp == AV_NOPTS_VALUE) return 0;
    const int64_t start = _stream->start_time == AV_NOPTS_VALUE ? 0 : _stream->start_time;
    // With a time base of 1/90000 and a start of 9000, the timestamp 99000 gives 1 second.
    return (double(frame.best_effort_timestamp) - double(start)) * av_q2d(_stream->time_base);
}

int StreamDecoder::QuarterTurns() const {
    const auto* matrix =
        reinterpret_cast<const int32_t*>(av_stream_get_side_data(_stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr));
    if (!matrix) return 0;
    // The matrix turns counter-clockwise; phones write only whole quarter turns.
    const double degrees = -av_display_rotation_get(matrix);
    if (!std::isfinite(degrees)) return 0;
    // Adding 4 keeps the remainder from being negative: -90 degrees rounds to -1 turn, which
    // becomes 3.
    return int(std::lround(degrees / 90) % 4 + 4) % 4;
}

double StreamDecoder::Duration() const {
    // An unknown duration is negative in FFmpeg and comes out as 0.
    return _input->duration > 0 ? double(_input->duration) / AV_TIME_BASE : 0;
}

}  // namespace Mirrorling::FFmpeg
