#pragma once

#include <span>

namespace Mirrorling {

/// The loudspeaker.
class AudioOutput {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    virtual ~AudioOutput() = default;

    /// Queues interleaved samples from -1 to 1. Never blocks.
    virtual void Play(std::span<const float> samples) = 0;
};

}  // namespace Mirrorling
