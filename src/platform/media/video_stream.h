#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/image/bitmap.h"
#include "platform/media/media_error.h"

namespace Mirrorling {

/// The pictures of a video file or a capture device, decoded a few frames ahead on a thread of its own.
class VideoStream {
public:
    struct Options {
        bool loop = false;
        /// Width over height of the central part to keep; 0 keeps the whole picture.
        float cropAspect = 0;
        /// Larger pictures are scaled down to fit this size; 0 sets no limit.
        int maxWidth = 0;
        int maxHeight = 0;
    };

    /// Both wait for the first picture, so call them through `RunOnWorker`. They throw `MediaError` without one.
    static std::shared_ptr<VideoStream> OpenFile(const std::string& path, const Options& options);
    static std::shared_ptr<VideoStream> OpenCamera(const std::string& devicePath, int width, int height,
                                                   const Options& options);
    ~VideoStream();

    /// Of the pictures handed out, which all have the same size with even sides.
    int Width() const;
    int Height() const;
    /// In seconds; 0 for a camera.
    double Duration() const;

    /// The latest picture that is due `time` seconds after the start and already decoded. Never waits and is never
    /// null. Time runs on through the repeats of a loop and must not go back. Throws `MediaError` once the pictures
    /// decoded before a failure are used up.
    std::shared_ptr<const Bitmap> FrameAt(double time);
    /// Every picture has been handed out.
    bool HasEnded() const;

private:
    struct Decoder;

    explicit VideoStream(std::unique_ptr<Decoder> decoder);

    std::unique_ptr<Decoder> _decoder;
};

/// A video's whole sound track as interleaved stereo samples; empty when it has none. Blocks.
std::vector<float> DecodeSoundTrack(const std::string& path, int sampleRate);

}  // namespace Mirrorling
