#pragma once

#include <cstdint>

#include "platform/audio/audio_output.h"

namespace Mirrorling {

/// Plays on the default device. A machine without one stays silent.
class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Play(std::span<const float> samples) override;

private:
    bool _initialized = false;
    uint32_t _device = 0;
};

}  // namespace Mirrorling
