#include "engine/video/audio_input.h"

#include "platform/audio/audio_output.h"

namespace Mirrorling {

AudioInput::AudioInput(std::shared_ptr<Mp4Writer> writer, RealtimeClock clock, AudioListener& listener)
    : _writer(std::move(writer)), _clock(clock) {
    listener.onSamples.Add(this, &AudioInput::Commit);
}

void AudioInput::Commit(std::span<const float> samples) {
    // A frame's samples stand for the time that led up to it, so those of the first frame are from before the start.
    const std::int64_t end = _clock.Timestamp();
    const std::int64_t length = std::ssize(samples) / AudioOutput::kChannels * 1'000'000'000 / AudioOutput::kSampleRate;
    if (end > 0) _writer->CommitSamples(samples, end - length);
}

}  // namespace Mirrorling
