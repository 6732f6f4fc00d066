#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/sound.h"

namespace Mirrorling::Samples {

/// A loop of eight bars at the tempo of the dances: four chords, played twice.
/// A rhythm has one mark for each sixteenth of a bar: '.' rests, '-' holds the note before, anything else plays.
struct Song {
    struct Chord {
        int bass = 0;  ///< MIDI note numbers.
        std::array<int, 4> notes{};
    };

    std::string_view name;
    float swing = 0;  ///< The share of a sixteenth by which every second one comes late.
    std::array<Chord, 4> chords;
    std::string_view kick, clap;
    std::string_view hat;   ///< 'o' is open.
    std::string_view bass;  ///< 'r' is the root, '5' its fifth and '8' its octave.
    std::string_view keys;
    std::array<int, 8> scale{};
    std::array<std::string_view, 8> tune;  ///< One for each bar; the digits are places in `scale`.
};

std::span<const Song> Songs();

/// Stereo, and seamless when looped.
Sound Perform(const Song& song);

}  // namespace Mirrorling::Samples
