#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string>
#include <string_view>

/// Ownership and error handling for FFmpeg's C objects. For the media layer's source files only.
namespace Mirrorling::FFmpeg {

struct Deleter {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
    void operator()(AVFormatContext* format) const;
};

template <class T>
using Owned = std::unique_ptr<T, Deleter>;

class Options {
public:
    Options() = default;
    Options(const Options&) = delete;
    ~Options() { av_dict_free(&_entries); }

    void Set(const char* key, const std::string& value) { av_dict_set(&_entries, key, value.c_str(), 0); }
    AVDictionary** Get() { return &_entries; }

private:
    AVDictionary* _entries = nullptr;
};

/// Registers the capture devices and silences the library's own log. May be called any number of times.
void Initialize();

/// Passes a result on, or throws a `MediaError` for a negative one. `action` completes "Cannot ...".
int Check(int result, std::string_view action);

/// Opens a local video file. Playlists and other formats that can name further files or hosts are refused.
Owned<AVFormatContext> OpenFile(const std::string& path);
/// Opens a V4L2 capture device at the size nearest to the one asked for.
Owned<AVFormatContext> OpenCamera(const std::string& devicePath, int width, int height);

/// Decodes one stream of an input.
class StreamDecoder {
public:
    StreamDecoder(Owned<AVFormatContext> input, AVMediaType type);

    /// The next frame, valid until the next call; null at the end.
    const AVFrame* Next();
    void Rewind();
    /// Seconds from the stream's start.
    double TimeOf(const AVFrame& frame) const;
    double Duration() const;
    /// How many quarter turns clockwise the stream's rotation tag asks for before its pictures are shown, 0 to 3.
    int QuarterTurns() const;
    const AVCodecContext& Codec() const { return *_codec; }

private:
    Owned<AVFormatContext> _input;
    AVStream* _stream = nullptr;
    Owned<AVCodecContext> _codec;
    Owned<AVPacket> _packet{av_packet_alloc()};
    Owned<AVFrame> _frame{av_frame_alloc()};
};

}  // namespace Mirrorling::FFmpeg
