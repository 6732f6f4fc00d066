#pragma once

#include "core/object.h"
#include "engine/audio/sound.h"

namespace Mirrorling {

/// What content gets for a `.wav` file.
class AudioClip final : public DataAsset {
public:
    explicit AudioClip(Sound sound) : _sound(std::move(sound)) {}

    const Sound& GetSound() const { return _sound; }
    /// Seconds.
    float Length() const { return _sound.Seconds(); }

private:
    Sound _sound;
};

}  // namespace Mirrorling
