#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/image/bitmap.h"
#include "platform/media/media_error.h"

namespace Mirrorling {

struct Mp4Format {
    int width = 0;  // both sides must be even
    int height = 0;
    int frameRate = 30;
    int sampleRate = 0;  // 0 for no sound
    int channelCount = 0;
    int videoBitRate = 10'000'000;
    int keyframeInterval = 2;  // seconds
    int audioBitRate = 64'000;
};

/// Writes H.264 video and AAC sound, encoding on a thread of its own. Timestamps are nanoseconds and are kept to the
/// microsecond. The file appears at its path only when `Finish` succeeds: a failure, or destroying an unfinished
/// writer, leaves nothing behind.
class Mp4Writer {
public:
    /// Throws `MediaError` when the format cannot be encoded or the file cannot be created.
    Mp4Writer(std::string path, const Mp4Format& format);
    ~Mp4Writer();

    /// Waits while the encoder's queue is full; a source that would rather skip a frame asks `HasRoom` first.
    /// A picture of another size is scaled. A frame that is not later than the one before it is dropped.
    void CommitFrame(std::shared_ptr<const Bitmap> picture, std::int64_t timestamp);
    bool HasRoom() const;
    /// Interleaved samples, of which the first belongs at `timestamp`. Gaps are filled with silence, and so is the end
    /// of a sound that stops before the picture.
    void CommitSamples(std::span<const float> samples, std::int64_t timestamp);

    /// Waits for the encoder and gives the file's path, so call it through `RunOnWorker`. Throws `MediaError` for
    /// whatever went wrong since the writer was created, and when no frame was committed.
    std::string Finish();

private:
    struct Queue;

    std::unique_ptr<Queue> _queue;
};

}  // namespace Mirrorling
