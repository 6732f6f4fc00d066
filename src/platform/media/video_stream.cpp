/*
 * Decodes a video on a background thread, a few pictures ahead, and hands out the one that is due.
 * The `Decoder` takes the first picture on the caller's thread, which fixes the output size, then
 * starts its own. From there pictures pass through `DecodeOne` and `Convert` into the queue
 * `ahead`, and `FrameAt` moves them on to `current` and wakes the thread to refill. One mutex
 * guards the queue and its flags. `DecodeSoundTrack` stands apart and decodes audio in one
 * blocking pass.
 */
#include "platform/media/video_stream.h"

extern "C" {
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/media/ffmpeg.h"

namespace Mirrorling {
namespace {

using FFmpeg::Check;

constexpr size_t kFramesAhead = 3;
constexpr int kLongestSoundTrack = 600;  // seconds

// Clears the lowest bit, so 405.9 becomes 404, and a side that would come out as 0 becomes 2.
int EvenSide(float side) {
    return std::max(2, int(side) & ~1);
}

struct TimedPicture {
    std::shared_ptr<const Bitmap> picture;
    double time = 0;
};

}  // namespace

struct VideoStream::Decoder {
    Decoder(FFmpeg::Owned<AVFormatContext> input, const Options& options)
        : source(std::move(input), AVMEDIA_TYPE_VIDEO),
          options(options),
          duration(source.Duration()),
          turns(source.QuarterTurns()) {
        const AVFrame* first = source.Next();
        if (!first) throw MediaError("The video holds no pictures");
        const Vec2 kept = KeptSize(*first);
        // Starts at 1, so pictures only shrink. 1920x1080 with a `cropAspect` of 0.5 keeps
        // 540x1080; a `maxHeight` of 720 then scales by 2/3 to 360x720.
        float scale = 1;
        if (options.maxWidth > 0) scale = std::min(scale, float(options.maxWidth) / kept.x);
        if (options.maxHeight > 0) scale = std::min(scale, float(options.maxHeight) / kept.y);
        width = EvenSide(kept.x * scale + 0.5f);
        height = EvenSide(kept.y * scale + 0.5f);
        current = Convert(*first);
        thread = std::thread(&Decoder::DecodeAhead, this);
    }

    ~Decoder() {
        {
            // Set under the mutex, or the thread could test `closing`, miss the notification and
            // sleep on, and the join would hang.
            const std::lock_guard lock(mutex);
            closing = true;
        }
        taken.notify_all();
        thread.join();
    }

    /// Upright, as the rotation tag asks.
    Vec2 ShownSize(const AVFrame& frame) const {
        return turns % 2 ? Vec2(frame.height, frame.width) : Vec2(frame.width, frame.height);
    }

    /// Upright.
    Vec2 KeptSize(const AVFrame& frame) const {
        const Vec2 size = ShownSize(frame);
        if (options.cropAspect <= 0) return size;
        return glm::min(size, Vec2(size.y * options.cropAspect, size.x / options.cropAspect));
    }

    /// Where the picture's pixel (column, row), counted from the top left, comes from in the scaled picture before it
    /// is turned, which is `scaled` pixels large.
    glm::ivec2 SourceOf(int column, int row, glm::ivec2 scaled) const {
        // With one turn, a decoded 4x2 picture is shown as 2x4, and its top left pixel (0, 0)
        // comes from (0, 1), the bottom left: a quarter turn clockwise.
        switch (turns) {
            case 1: return {row, scaled.y - 1 - column};
            case 2: return {scaled.x - 1 - column, scaled.y - 1 - row};
            case 3: return {scaled.x - 1 - row, column};
            default: return {column, row};
        }
    }

    std::shared_ptr<const Bitmap> Convert(const AVFrame& decoded) {
        // The clone shares the pixels but has its own crop fields, so the decoder's frame stays as
        // it is.
        const FFmpeg::Owned<AVFrame> frame(av_frame_clone(&decoded));
        if (!frame) throw std::bad_alloc();
        Vec2 margin = (ShownSize(*frame) - KeptSize(*frame)) / 2.0f;
        // The margin is measured upright, but the crop applies to the frame as decoded, so a
        // quarter turn swaps its axes.
        if (turns % 2) margin = Vec2(margin.y, margin.x);
        // Even offsets keep the crop in step with chroma that pairs of pixels share: a margin of
        // 345 becomes 344.
        frame->crop_left = frame->crop_right = size_t(margin.x) & ~size_t(1);
        frame->crop_top = frame->crop_bottom = size_t(margin.y) & ~size_t(1);
        Check(av_frame_apply_cropping(frame.get(), AV_FRAME_CROP_UNALIGNED), "crop a frame");

        // Scaled as decoded, and turned while copied.
        const glm::ivec2 scaled = turns % 2 ? glm::ivec2(height, width) : glm::ivec2(width, height);
        // Reuses the context while the frame's size and format stay the same, otherwise frees it
        // and makes another. That is why ownership is released to the call and taken back from its
        // result.
        scaler.reset(sws_getCachedContext(scaler.release(), frame->width, frame->height, AVPixelFormat(frame->format),
                                          scaled.x, scaled.y, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                          nullptr));
        if (!scaler) throw MediaError("Cannot convert the video's pixels");
        // The scaler writes past the end of a row, so it gets a padded frame of FFmpeg's own.
        if (!converted->data[0]) {
            converted->width = scaled.x;
            converted->height = scaled.y;
            converted->format = AV_PIX_FMT_RGBA;
            Check(av_frame_get_buffer(converted.get(), 0), "allocate a frame");
        }
        Check(sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, converted->data,
                        converted->linesize),
              "convert a frame");
        auto picture = std::make_shared<Bitmap>(width, height);
        const auto sourceRow = [&](int row) { return converted->data[0] + row * converted->linesize[0]; };
        for (int row = 0; row < height; ++row) {
            // Decoded rows run from the top, the bitmap's from the bottom, so row 0 lands in row
            // `height - 1`.
            std::uint8_t* target = picture->At(0, height - 1 - row);
            if (turns == 0) {
                std::copy_n(sourceRow(row), width * Bitmap::kChannels, target);
                continue;
            }
            for (int column = 0; column < width; ++column) {
                const glm::ivec2 source = SourceOf(column, row, scaled);
                std::copy_n(sourceRow(source.y) + source.x * Bitmap::kChannels, Bitmap::kChannels,
                            target + column * Bitmap::kChannels);
            }
        }
        return picture;
    }

    /// Has no picture at the end.
    TimedPicture DecodeOne() {
        const AVFrame* frame = source.Next();
        // Without a known duration `loopStart` could not advance and times would fall back, so
        // such a source is not repeated. In a 10 second video the picture at 0.04 returns as
        // 10.04.
        if (!frame && options.loop && duration > 0) {
            source.Rewind();
            loopStart += duration;
            frame = source.Next();
        }
        if (!frame) return {};
        return {Convert(*frame), loopStart + source.TimeOf(*frame)};
    }

    void DecodeAhead() {
        std::exception_ptr error;
        try {
            for (TimedPicture next = DecodeOne(); next.picture; next = DecodeOne()) {
                std::unique_lock lock(mutex);
                ahead.push_back(std::move(next));
                // With three pictures waiting, the thread sleeps until one is taken or the stream
                // closes.
                taken.wait(lock, [&] { return closing || ahead.size() < kFramesAhead; });
                if (closing) return;
            }
        } catch (...) {
            // An exception leaving the thread would end the program, so it is kept for `FrameAt`
            // to rethrow.
            error = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        failure = error;
        exhausted = true;
    }

    FFmpeg::StreamDecoder source;
    const Options options;
    const double duration;
    const int turns;
    int width = 0;
    int height = 0;
    double loopStart = 0;
    FFmpeg::Owned<SwsContext> scaler;
    FFmpeg::Owned<AVFrame> converted{av_frame_alloc()};

    std::mutex mutex;  // guards the members below
    std::condition_variable taken;
    std::shared_ptr<const Bitmap> current;
    std::deque<TimedPicture> ahead;
    std::exception_ptr failure;
    bool exhausted = false;
    bool closing = false;

    std::thread thread;
};

std::shared_ptr<VideoStream> VideoStream::OpenFile(const std::string& path, const Options& options) {
    return std::shared_ptr<VideoStream>(new VideoStream(std::make_unique<Decoder>(FFmpeg::OpenFile(path), options)));
}

std::shared_ptr<VideoStream> VideoStream::OpenCamera(const std::string& devicePath, int width, int height,
                                                     const Options& options) {
    return std::shared_ptr<VideoStream>(
        new VideoStream(std::make_unique<Decoder>(FFmpeg::OpenCamera(devicePath, width, height), options)));
}

VideoStream::VideoStream(std::unique_ptr<Decoder> decoder) : _decoder(std::move(decoder)) {}

VideoStream::~VideoStream() = default;

int VideoStream::Width() const {
    return _decoder->width;
}

int VideoStream::Height() const {
    return _decoder->height;
}

double VideoStream::Duration() const {
    return _decoder->duration;
}

std::shared_ptr<const Bitmap> VideoStream::FrameAt(double time) {
    const std::lock_guard lock(_decoder->mutex);
    auto& ahead = _decoder->ahead;
    // Tested before the queue is drained: the call that takes the last picture still returns it,
    // and later ones throw.
    if (ahead.empty() && _decoder->failure) std::rethrow_exception(_decoder->failure);
    // A late caller skips pictures: with 0.04, 0.08 and 0.12 queued, time 0.1 drops the first and
    // returns the second.
    while (!ahead.empty() && ahead.front().time <= time) {
        _decoder->current = std::move(ahead.front().picture);
        ahead.pop_front();
        _decoder->taken.notify_all();
    }
    return _decoder->current;
}

bool VideoStream::HasEnded() const {
    const std::lock_guard lock(_decoder->mutex);
    // An empty queue alone may only mean that decoding lags behind.
    return _decoder->exhausted && _decoder->ahead.empty();
}

std::vector<float> DecodeSoundTrack(const std::string& path, int sampleRate) {
    constexpr int kChannels = 2;
    auto input = FFmpeg::OpenFile(path);
    const bool hasSound = std::any_of(input->streams, input->streams + input->nb_streams, [](const AVStream* stream) {
        return stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
    });
    if (!hasSound) return {};

    FFmpeg::StreamDecoder source(std::move(input), AVMEDIA_TYPE_AUDIO);
    const std::unique_ptr<SwrContext, void (*)(SwrContext*)> resampler(swr_alloc(),
                                                                       [](SwrContext* s) { swr_free(&s); });
    const FFmpeg::Owned<AVFrame> stereo(av_frame_alloc());
    // Longer tracks are cut. At 48000 Hz the limit is 57,600,000 values; it is tested before each
    // frame is added, so the last one may run past it.
    const size_t limit = size_t(kLongestSoundTrack) * sampleRate * kChannels;
    std::vector<float> samples;
    for (const AVFrame* frame = source.Next(); frame && samples.size() < limit; frame = source.Next()) {
        // Unreferencing resets the frame's fields, so the wanted format is set anew each time. The
        // resampler then allocates the samples, and it takes its setup from the first pair of
        // frames.
        av_frame_unref(stereo.get());
        stereo->format = AV_SAMPLE_FMT_FLT;
        stereo->sample_rate = sampleRate;
        av_channel_layout_default(&stereo->ch_layout, kChannels);
        Check(swr_convert_frame(resampler.get(), stereo.get(), frame), "convert the sound");
        const auto* values = reinterpret_cast<const float*>(stereo->data[0]);
        // `nb_samples` counts per channel, so interleaved stereo holds twice as many values.
        samples.insert(samples.end(), values, values + stereo->nb_samples * kChannels);
    }
    return samples;
}

}  // namespace Mirrorling
