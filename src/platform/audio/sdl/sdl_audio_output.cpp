#include "platform/audio/sdl/sdl_audio_output.h"

#include <SDL.h>

#include <vector>

namespace Mirrorling {
namespace {

constexpr int kSamplesPerSecond = AudioOutput::kSampleRate * AudioOutput::kChannels;
/// Sound arrives once a frame. This much silence ahead of it bridges a slow frame.
constexpr int kHeadStartSamples = kSamplesPerSecond / 10;
/// After a stall the backlog is dropped, or the sound would trail the picture for good.
constexpr int kLongestBacklogSamples = kSamplesPerSecond * 2 / 5;
constexpr Uint16 kDeviceBufferFrames = 1024;

void Queue(SDL_AudioDeviceID device, std::span<const float> samples) {
    SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size_bytes()));
}

}  // namespace

SdlAudioOutput::SdlAudioOutput() : _initialized(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (!_initialized) return;
    const SDL_AudioSpec format{
        .freq = kSampleRate, .format = AUDIO_F32SYS, .channels = kChannels, .samples = kDeviceBufferFrames};
    _device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (_device != 0) SDL_PauseAudioDevice(_device, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (_device != 0) SDL_CloseAudioDevice(_device);
    if (_initialized) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Play(std::span<const float> samples) {
    if (_device == 0) return;
    if (SDL_GetQueuedAudioSize(_device) / sizeof(float) > kLongestBacklogSamples) SDL_ClearQueuedAudio(_device);
    if (SDL_GetQueuedAudioSize(_device) == 0) Queue(_device, std::vector<float>(kHeadStartSamples));
    Queue(_device, samples);
}

}  // namespace Mirrorling
