/*
 * Encodes pictures and sound into a partial MP4 file that gets its final name as the last step of
 * Finish. The constructor opens the codecs first, because the file's header describes their
 * tracks. AddFrame converts a picture and AddSamples gathers sound into blocks of the codec's
 * size; both then go through Encode, which moves finished packets into the one muxer. Nothing here
 * locks, so calls must not overlap, and Finish comes last.
 */
#include "platform/media/mp4_encoder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/partial_files.h"

namespace Mirrorling {
namespace {

namespace fs = std::filesystem;
using FFmpeg::Check;

constexpr int kMicroseconds = 1'000'000;
constexpr AVRational kNanosecond{1, 1'000'000'000};
// Audio timestamps jitter with the frame loop. Only a gap longer than this is real.
constexpr double kLongestIgnoredGap = 0.1;  // seconds

FFmpeg::Owned<AVCodecContext> NewEncoder(AVCodecID id) {
    const AVCodec* encoder = avcodec_find_encoder(id);
    if (!encoder) throw MediaError(fmt::format("FFmpeg has no {} encoder", avcodec_get_name(id)));
    return FFmpeg::Owned<AVCodecContext>(avcodec_alloc_context3(encoder));
}

}  // namespace

Mp4Encoder::PartialFile::~PartialFile() {
    std::error_code ignored;
    // After a successful rename there is nothing left at this path and the call does nothing. The
    // output is declared after this member, so it is destroyed, and its file closed, before the
    // removal.
    fs::remove(path, ignored);
}

Mp4Encoder::Mp4Encoder(std::string path, const Mp4Format& format)
    : _path(std::move(path)), _partial{_path + kPartialMark} {
    FFmpeg::Initialize();
    AVFormatContext* output = nullptr;
    Check(avformat_alloc_output_context2(&output, nullptr, "mp4", nullptr), "set up an MP4 file");
    _output.reset(output);
    OpenVideo(format);
    if (format.sampleRate > 0 && format.channelCount > 0) OpenAudio(format);

    // The muxer opens the file again by this name to move the index to the front.
    _output->url = av_strdup(("file:" + _partial.path).c_str());
    if (!_output->url) throw std::bad_alloc();
    Check(avio_open(&_output->pb, _output->url, AVIO_FLAG_WRITE), "create " + _path);
    std::error_code ignored;
    // Leaves access to the owner alone, which the rename preserves. A file system that cannot do
    // this does not stop the recording.
    fs::permissions(_partial.path, fs::perms::owner_read | fs::perms::owner_write, ignored);
    FFmpeg::Options options;
    options.Set("movie_timescale", std::to_string(kMicroseconds));
    // A shared video can start playing before it has been downloaded whole.
    options.Set("movflags", "+faststart");
    Check(avformat_write_header(_output.get(), options.Get()), "write " + _path);
}

void Mp4Encoder::OpenVideo(const Mp4Format& format) {
    // YUV 4:2:0 stores one colour sample for each 2x2 block of pixels, hence the even sides.
    if (format.width <= 0 || format.height <= 0 || format.width % 2 || format.height % 2 || format.frameRate <= 0) {
        throw MediaError(fmt::format("Cannot encode {}x{} video at {} frames per second", format.width, format.height,
                                     format.frameRate));
    }
    // Stands in as the length of the last frame until a second frame gives a measured one: 33333
    // microseconds at 30 frames per second.
    _lastFrameInterval = kMicroseconds / format.frameRate;
    _video.codec = NewEncoder(AV_CODEC_ID_H264);
    AVCodecContext& codec = *_video.codec;
    codec.width = _video.frame->width = format.width;
    codec.height = _video.frame->height = format.height;
    _video.frame->format = codec.pix_fmt = AV_PIX_FMT_YUV420P;
    codec.colorspace = AVCOL_SPC_SMPTE170M;  // the scaler's default
    // Frames carry their own times in microseconds, so they need not be evenly spaced; the frame
    // rate below does not place them.
    codec.time_base = {1, kMicroseconds};
    codec.framerate = {format.frameRate, 1};
    codec.bit_rate = format.videoBitRate;
    codec.gop_size = format.keyframeInterval * format.frameRate;
    codec.max_b_frames = 0;
    codec.thread_count = 2;

    FFmpeg::Options options;
    options.Set("preset", "ultrafast");
    AddStream(_video, options);
    _video.stream->avg_frame_rate = codec.framerate;
}

void Mp4Encoder::OpenAudio(const Mp4Format& format) {
    _audio.codec = NewEncoder(AV_CODEC_ID_AAC);
    AVCodecContext& codec = *_audio.codec;
    _audio.frame->format = codec.sample_fmt = AV_SAMPLE_FMT_FLTP;
    codec.sample_rate = format.sampleRate;
    codec.time_base = {1, format.sampleRate};
    codec.bit_rate = format.audioBitRate;
    av_channel_layout_default(&codec.ch_layout, format.channelCount);
    av_channel_layout_default(&_audio.frame->ch_layout, format.channelCount);

    FFmpeg::Options options;
    AddStream(_audio, options);
}

void Mp4Encoder::AddStream(Track& track, FFmpeg::Options& options) {
    // MP4 keeps the codec's parameters in the file's header and not in the stream. The flag has an
    // effect only if set before the codec is opened.
    track.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(track.codec.get(), nullptr, options.Get()), "open the encoder");
    track.stream = avformat_new_stream(_output.get(), nullptr);
    if (!track.stream) throw std::bad_alloc();
    track.stream->time_base = track.codec->time_base;
    Check(avcodec_parameters_from_context(track.stream->codecpar, track.codec.get()), "describe a track");
    track.frame->nb_samples = track.codec->frame_size;
    Check(av_frame_get_buffer(track.frame.get(), 0), "allocate a frame");
}

void Mp4Encoder::AddFrame(const Bitmap& picture, std::int64_t timestamp) {
    const std::int64_t time = av_rescale_q(timestamp, kNanosecond, _video.codec->time_base);
    if (_lastFrameTime) {
        // Compared after rounding to microseconds, so two frames less than that apart can count as
        // simultaneous, and the second is dropped. The track needs rising times.
        if (time <= *_lastFrameTime) return;
        _lastFrameInterval = time - *_lastFrameTime;
    }
    _lastFrameTime = time;

    AVFrame& frame = *_video.frame;
    // The call returns the old scaler if the sizes still match, and otherwise frees it and makes a
    // new one. Ownership is released first so that it is not freed twice.
    _scaler.reset(sws_getCachedContext(_scaler.release(), picture.width, picture.height, AV_PIX_FMT_RGBA, frame.width,
                                       frame.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!_scaler) throw MediaError("Cannot convert a frame for the encoder");
    // The encoder may still hold the buffer of the previous frame; in that case this gives the
    // frame a new one.
    Check(av_frame_make_writable(&frame), "allocate a frame");
    // Starts at the row with the highest y and steps backwards with a negative stride, which flips
    // the picture: of 4 rows, it reads 3, 2, 1, 0.
    const std::uint8_t* topRow[4] = {picture.At(0, picture.height - 1)};
    const int stride[4] = {-picture.width * Bitmap::kChannels};
    Check(sws_scale(_scaler.get(), topRow, stride, 0, picture.height, frame.data, frame.linesize), "convert a frame");
    frame.pts = time;
    Encode(_video, &frame);
}

void Mp4Encoder::AddSamples(std::span<const float> samples, std::int64_t timestamp) {
    if (!_audio.codec) return;
    const int channels = _audio.codec->ch_layout.nb_channels;
    // Where the sound so far ends, in samples per channel. At 48000 Hz with 2048 encoded and 512
    // pending that is 2560. Samples stamped 200 ms belong at 9600, so the gap of 7040 exceeds the
    // 4800 allowed and is filled with zeros. At 100 ms the gap is only 2240, and they are simply
    // appended. Samples that come too early are appended too, without trimming.
    const std::int64_t end = _encodedSamples + std::ssize(_pendingSamples) / channels;
    const std::int64_t gap = av_rescale_q(timestamp, kNanosecond, _audio.codec->time_base) - end;
    if (double(gap) > kLongestIgnoredGap * _audio.codec->sample_rate) {
        _pendingSamples.resize(_pendingSamples.size() + size_t(gap) * channels);
    }
    _pendingSamples.insert(_pendingSamples.end(), samples.begin(), samples.end());
    EncodePendingSamples();
}

void Mp4Encoder::EncodePendingSamples() {
    AVFrame& frame = *_audio.frame;
    const int channels = frame.ch_layout.nb_channels;
    auto next = _pendingSamples.begin();
    // Takes whole blocks only and leaves the rest for the next call. The loops split interleaved
    // samples into one plane per channel, and turn NaN and infinity into silence.
    while (_pendingSamples.end() - next >= frame.nb_samples * channels) {
        Check(av_frame_make_writable(&frame), "allocate a frame");
        for (int sample = 0; sample < frame.nb_samples; ++sample) {
            for (int channel = 0; channel < channels; ++channel, ++next) {
                reinterpret_cast<float*>(frame.extended_data[channel])[sample] = std::isfinite(*next) ? *next : 0;
            }
        }
        frame.pts = _encodedSamples;
        _encodedSamples += frame.nb_samples;
        Encode(_audio, &frame);
    }
    _pendingSamples.erase(_pendingSamples.begin(), next);
}

void Mp4Encoder::FinishSound() {
    // A recording that stops during a frame has that frame's picture but not its sound, which is mixed later in the
    // frame. Silence makes up the difference, and a short last frame keeps the sound from running past the picture.
    AVFrame& frame = *_audio.frame;
    const int channels = frame.ch_layout.nb_channels;
    // Finish has made sure that there is a last frame. If it starts at 1 s and lasts 33333
    // microseconds, the picture ends at sample 49600 at 48000 Hz. With 48128 samples encoded and
    // 512 pending, 960 are missing.
    const std::int64_t pictureEnd =
        av_rescale_q(*_lastFrameTime + _lastFrameInterval, _video.codec->time_base, _audio.codec->time_base);
    const std::int64_t missing = pictureEnd - (_encodedSamples + std::ssize(_pendingSamples) / channels);
    if (missing > 0) _pendingSamples.resize(_pendingSamples.size() + size_t(missing) * channels);
    EncodePendingSamples();
    if (!_pendingSamples.empty()) {
        // Shrinks the block to what is left, so that the loop runs exactly once more. The codec
        // accepts a short block only as its last, so no sound may follow.
        frame.nb_samples = int(std::ssize(_pendingSamples) / channels);
        EncodePendingSamples();
    }
    Encode(_audio, nullptr);
}

void Mp4Encoder::Encode(Track& track, const AVFrame* frame) {
    Check(avcodec_send_frame(track.codec.get(), frame), "encode a frame");
    while (true) {
        // A frame may yield no packet yet, or several, so this reads until the codec wants more
        // input or, after a flush, is empty.
        const int received = avcodec_receive_packet(track.codec.get(), _packet.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
        Check(received, "encode a frame");
        // The file takes each frame's length from the next frame's time, and only the last one's from here.
        if (&track == &_video) _packet->duration = _lastFrameInterval;
        // The muxer may have replaced the stream's time base while writing the header, so the
        // codec's cannot be assumed here.
        av_packet_rescale_ts(_packet.get(), track.codec->time_base, track.stream->time_base);
        _packet->stream_index = track.stream->index;
        Check(av_interleaved_write_frame(_output.get(), _packet.get()), "write " + _path);
    }
}

std::string Mp4Encoder::Finish() {
    if (!_lastFrameTime) throw MediaError("The recording holds no frames");
    Encode(_video, nullptr);
    if (_audio.codec) FinishSound();
    // The trailer writes the index and so needs the file still open. Closing is checked as well,
    // since the last buffered bytes may fail to be written only then.
    Check(av_write_trailer(_output.get()), "write " + _path);
    Check(avio_closep(&_output->pb), "write " + _path);

    std::error_code error;
    fs::rename(_partial.path, _path, error);
    if (error) throw MediaError(fmt::format("Cannot write {}: {}", _path, error.message()));
    return _path;
}

}  // namespace Mirrorling
