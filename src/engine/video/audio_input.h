#pragma once

#include <memory>
#include <span>

#include "engine/audio/audio_listener.h"
#include "platform/media/mp4_writer.h"
#include "platform/media/recording_clock.h"

namespace Mirrorling {

/// Feeds what a listener hears to a writer that has the format of the `AudioOutput`, for as long as it lives.
class AudioInput final : public Owner {
public:
    AudioInput(std::shared_ptr<Mp4Writer> writer, RealtimeClock clock, AudioListener& listener);

private:
    void Commit(std::span<const float> samples);

    std::shared_ptr<Mp4Writer> _writer;
    RealtimeClock _clock;
};

}  // namespace Mirrorling
