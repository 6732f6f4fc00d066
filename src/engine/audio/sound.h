#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Mirrorling {

/// Sampled sound, mono or interleaved stereo.
struct Sound {
    int sampleRate = 48000;
    int channels = 1;
    std::vector<int16_t> samples;

    size_t Frames() const { return samples.size() / channels; }
    float Seconds() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate); }
};

/// Reads a RIFF WAVE file of 16-bit PCM. Throws std::runtime_error with the reason for anything else.
Sound DecodeWave(std::span<const uint8_t> bytes);
std::vector<uint8_t> EncodeWave(const Sound& sound);

struct Playback {
    float volume = 1;
    float pitch = 1;  ///< Also the speed.
    bool loop = false;
};

/// Adds `sound`, from `position` (in its own frames), to `output`, which is in the format of the AudioOutput.
/// Advances `position` and gives false once the sound has ended.
bool MixSound(const Sound& sound, const Playback& playback, double& position, std::span<float> output);

}  // namespace Mirrorling
