/*
 * Converts between WAVE bytes and 16-bit samples, and mixes such samples into float output.
 * DecodeWave looks its chunks up by tag, so others may stand between them, while EncodeWave writes
 * one fixed layout that DecodeWave can read. MixSound keeps no state of its own: the caller holds
 * the position from one call to the next.
 */
#include "engine/audio/sound.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "platform/audio/audio_output.h"

namespace Mirrorling {
namespace {

constexpr size_t kRiffHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr uint32_t kFormatSize = 16;
constexpr uint32_t kPcm = 1;
constexpr uint32_t kBitsPerSample = 16;
constexpr uint32_t kHighestSampleRate = 192000;
// Brings the lowest 16-bit sample, -32768, to exactly -1.
constexpr float kFullScale = 32768;

// Lowest byte first, as RIFF stores numbers: 0x44 0xAC gives 0xAC44, which is 44100. The caller
// must make sure that the bytes exist.
uint32_t ReadNumber(std::span<const uint8_t> bytes, size_t offset, int size) {
    uint32_t number = 0;
    for (int i = 0; i < size; ++i) number |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return number;
}

bool HasTag(std::span<const uint8_t> bytes, size_t offset, std::string_view tag) {
    return std::ranges::equal(bytes.subspan(offset, tag.size()), tag);
}

/// A writer that streams cannot know the sizes, so a chunk may claim more than there is.
std::span<const uint8_t> FindChunk(std::span<const uint8_t> file, std::string_view tag) {
    // Requiring a whole chunk header keeps the subtraction of `start` below from wrapping round.
    for (size_t offset = kRiffHeaderSize; offset + kChunkHeaderSize <= file.size();) {
        const size_t start = offset + kChunkHeaderSize;
        const size_t size = std::min<size_t>(ReadNumber(file, offset + 4, 4), file.size() - start);
        if (HasTag(file, offset, tag)) return file.subspan(start, size);
        // Chunks are padded to an even length, so one of 5 bytes takes up 6.
        offset = start + size + size % 2;
    }
    throw std::runtime_error("The WAVE file has no '" + std::string(tag) + "' chunk");
}

}  // namespace

Sound DecodeWave(std::span<const uint8_t> bytes) {
    // The size is tested first because HasTag reads up to byte 12.
    if (bytes.size() < kRiffHeaderSize || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) {
        throw std::runtime_error("Not a WAVE file");
    }
    const std::span<const uint8_t> format = FindChunk(bytes, "fmt ");
    if (format.size() < kFormatSize || ReadNumber(format, 0, 2) != kPcm ||
        ReadNumber(format, 14, 2) != kBitsPerSample) {
        throw std::runtime_error("The WAVE file is not 16-bit PCM");
    }
    const uint32_t channels = ReadNumber(format, 2, 2);
    const uint32_t sampleRate = ReadNumber(format, 4, 4);
    if (channels < 1 || channels > 2 || sampleRate == 0 || sampleRate > kHighestSampleRate) {
        throw std::runtime_error("The WAVE file has an unusable channel count or sample rate");
    }

    const std::span<const uint8_t> data = FindChunk(bytes, "data");
    Sound sound{.sampleRate = static_cast<int>(sampleRate), .channels = static_cast<int>(channels)};
    // Drops an incomplete last frame: 10 bytes of stereo give 10 / 4 * 2 = 4 samples.
    sound.samples.resize(data.size() / (2 * channels) * channels);
    // The cast restores the sign: 0xFFFF becomes -1.
    for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = static_cast<int16_t>(ReadNumber(data, 2 * i, 2));
    return sound;
}

std::vector<uint8_t> EncodeWave(const Sound& sound) {
    std::vector<uint8_t> bytes;
    const auto tag = [&bytes](std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); };
    const auto number = [&bytes](size_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    const size_t frameSize = sound.channels * sizeof(int16_t);
    const size_t dataSize = sound.samples.size() * sizeof(int16_t);
    tag("RIFF");
    // Counts everything after this field: "WAVE", two chunk headers, the format and the data. 100
    // bytes of data give 4 + 16 + 16 + 100 = 136. Two-byte samples keep the data even, so no
    // padding is needed.
    number(4 + 2 * kChunkHeaderSize + kFormatSize + dataSize, 4);
    tag("WAVEfmt ");
    number(kFormatSize, 4);
    number(kPcm, 2);
    number(sound.channels, 2);
    number(sound.sampleRate, 4);
    number(sound.sampleRate * frameSize, 4);
    number(frameSize, 2);
    number(kBitsPerSample, 2);
    tag("data");
    number(dataSize, 4);
    for (const int16_t sample : sound.samples) number(static_cast<uint16_t>(sample), 2);
    return bytes;
}

bool MixSound(const Sound& sound, const Playback& playback, double& position, std::span<float> output) {
    const size_t frames = sound.Frames();
    if (frames == 0) return false;
    const auto end = static_cast<double>(frames);
    // Frames of the sound per output frame: half the output's rate at pitch 1 steps by 0.5. A
    // negative pitch counts as 0, which stays on one frame.
    const double step = std::fmax(playback.pitch, 0.0) * sound.sampleRate / AudioOutput::kSampleRate;
    const float gain = playback.volume / kFullScale;

    for (size_t out = 0; out < output.size(); out += AudioOutput::kChannels, position += step) {
        if (position >= end) {
            if (!playback.loop) return false;
            // Keeps the part beyond the end, so a loop stays in time: 100.5 in a sound of 100
            // frames goes on at 0.5. It also copes with a step longer than the sound.
            position = std::fmod(position, end);
        }
        const auto frame = static_cast<size_t>(position);
        // The last frame blends into the first when looping, and otherwise into itself, which
        // holds its value.
        const size_t next = frame + 1 < frames ? frame + 1 : (playback.loop ? 0 : frame);
        const auto between = static_cast<float>(position - static_cast<double>(frame));
        for (int channel = 0; channel < AudioOutput::kChannels; ++channel) {
            // A mono sound gives its one channel to every output channel.
            const int source = channel % sound.channels;
            const float from = sound.samples[frame * sound.channels + source];
            const float to = sound.samples[next * sound.channels + source];
            // Adds without clamping, so the sum of several sounds may go beyond 1 here.
            output[out + channel] += (from + (to - from) * between) * gain;
        }
    }
    return playback.loop || position < end;
}

}  // namespace Mirrorling
