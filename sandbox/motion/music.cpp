/*
 * Synthesises a song into a loop of 16-bit stereo samples. Perform works bar by bar on two tapes:
 * drums and bass go straight to the final one, keys and tune to a second one that AddWithEchoes
 * mixes in. Hits turns a rhythm string into timed notes, and Record runs a Voice over each note,
 * frame by frame. Writes to a tape wrap round its end, so tails and echoes of the last bar sound
 * at the start of the loop.
 */
#include "music.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "core/maths.h"

namespace Mirrorling::Samples {
namespace {

constexpr int kRate = 32000;
constexpr float kTempo = 112;
constexpr int kBars = 8;
constexpr int kStepsPerBar = 16;
constexpr float kStepSeconds = 60 / kTempo / 4;
constexpr float kTail = 0.5f;  // seconds that a note may ring after its end
constexpr float kPeak = 0.6f;  // of full scale
constexpr float kTurn = 2 * kPi;

/// The wave of one note, by the seconds since it began.
using Voice = std::function<float(float)>;
/// Stereo frames. What runs past the end comes in again at the start.
using Tape = std::vector<Vec2>;

float Hertz(int note) {
    return 440 * std::exp2(static_cast<float>(note - 69) / 12);
}

// Rises in a straight line over `attack`, dies away with `decay`, and after `held` falls faster by
// `release`. It nears zero without reaching it; Record makes the final cut.
float Envelope(float t, float attack, float decay, float held, float release) {
    return std::min(t / attack, 1.0f) * std::exp(-t / decay - std::max(t - held, 0.0f) / release);
}

// The slope of the phase is the pitch: it starts at 50 + 2.6 * 36, about 144 Hz, and sinks to 50
// Hz.
float Kick(float t) {
    return std::sin(kTurn * (50 * t + 2.6f * (1 - std::exp(-t * 36)))) * Envelope(t, 0.001f, 0.11f, 0.2f, 0.03f);
}

/// Noise between two frequencies, from the difference of two one-pole filters.
Voice Noise(float low, float high, float decay, unsigned seed) {
    const auto share = [](float hertz) { return 1 - std::exp(-kTurn * hertz / kRate); };
    // The filters and the random numbers advance one step with each call, whatever `t` is. This
    // voice must therefore be called once per frame, in order, and made afresh for each hit.
    return [=, random = std::minstd_rand(seed), above = 0.0f, below = 0.0f](float t) mutable {
        const float white = static_cast<float>(random() % 2001) / 1000 - 1;
        above += (white - above) * share(high);
        below += (above - below) * share(low);
        return (above - below) * Envelope(t, 0.001f, decay, 1, 1);
    };
}

// The sine bends its own phase, by 2 at first and 0.7 later, so the attack is brighter than the
// rest. The release starts at nine tenths of the note, so it is fading before the next one begins.
Voice Bass(int note, float held) {
    return [=, hertz = Hertz(note)](float t) {
        const float phase = kTurn * hertz * t;
        const float growl = 0.7f + 1.3f * std::exp(-t * 14);
        return std::sin(phase + growl * std::sin(phase)) * Envelope(t, 0.005f, 0.6f, held * 0.9f, 0.02f);
    };
}

Voice ElectricPiano(int note, float held) {
    return [=, hertz = Hertz(note)](float t) {
        const float phase = kTurn * hertz * t;
        const float tine = 0.06f * std::exp(-t * 30) * std::sin(7 * phase);
        const float body = std::sin(phase + 1.2f * std::exp(-t * 5) * std::sin(phase));
        return (body + tine) * Envelope(t, 0.004f, 0.8f, held, 0.06f);
    };
}

Voice Mallet(int note, float held) {
    return [=, hertz = Hertz(note)](float t) {
        const float phase = kTurn * hertz * t;
        const float bar = std::sin(phase) + 0.2f * std::sin(2 * phase) + 0.3f * std::exp(-t * 18) * std::sin(4 * phase);
        return bar * Envelope(t, 0.003f, 0.4f, held, 0.08f);
    };
}

/// `pan` runs from -1 (left) to 1.
void Record(Tape& tape, float start, float held, const Voice& voice, float volume, float pan = 0) {
    // The squares of the two gains have the same sum at any pan, so a sound keeps its power as it
    // moves aside.
    const Vec2 gain = Vec2(std::sqrt(1 - pan), std::sqrt(1 + pan)) * volume;
    const auto first = static_cast<size_t>(start * kRate);
    for (size_t i = 0; i < static_cast<size_t>((held + kTail) * kRate); ++i) {
        tape[(first + i) % tape.size()] += gain * voice(static_cast<float>(i) / kRate);
    }
}

struct Hit {
    char mark = 0;
    float start = 0, held = 0;  // seconds
};

std::vector<Hit> Hits(std::string_view rhythm, int bar, float swing) {
    std::vector<Hit> hits;
    for (int step = 0; step < std::ssize(rhythm); ++step) {
        if (rhythm[step] == '-') {
            // Extends the latest note of this bar. A rhythm must not begin with '-', since the
            // list is still empty there and a note cannot be held over the bar line.
            hits.back().held += kStepSeconds;
        } else if (rhythm[step] != '.') {
            // With a swing of 0.2, step 3 of bar 1 lands at 16 + 3 + 0.2 = 19.2 steps, about 2.57
            // s.
            const float position = static_cast<float>(bar * kStepsPerBar + step) + (step % 2 == 1 ? swing : 0);
            hits.push_back({rhythm[step], position * kStepSeconds, kStepSeconds});
        }
    }
    return hits;
}

void PlayRhythmSection(const Song& song, int bar, Tape& tape) {
    // The seed comes from the start time, so hits at different times differ while every run gives
    // the same sound. Adding 1 avoids 0, which this generator would replace with 1.
    const auto seed = [](const Hit& hit) { return static_cast<unsigned>(hit.start * kRate) + 1; };
    for (const Hit& hit : Hits(song.kick, bar, song.swing)) Record(tape, hit.start, 0, Kick, 0.7f);
    for (const Hit& hit : Hits(song.clap, bar, song.swing)) {
        Record(tape, hit.start, 0, Noise(900, 2600, 0.008f, seed(hit)), 0.7f, -0.2f);
        Record(tape, hit.start + 0.012f, 0, Noise(900, 3200, 0.045f, seed(hit) + 1), 0.7f, 0.1f);
    }
    for (const Hit& hit : Hits(song.hat, bar, song.swing)) {
        Record(tape, hit.start, 0, Noise(7000, 14000, hit.mark == 'o' ? 0.05f : 0.014f, seed(hit)), 0.4f, 0.35f);
    }
    const int root = song.chords[bar % song.chords.size()].bass;
    for (const Hit& hit : Hits(song.bass, bar, song.swing)) {
        const int interval = hit.mark == '8' ? 12 : (hit.mark == '5' ? 7 : 0);
        Record(tape, hit.start, hit.held, Bass(root + interval, hit.held), 0.33f);
    }
}

void PlayKeysAndTune(const Song& song, int bar, Tape& tape) {
    constexpr float kStrum = 0.005f;  // seconds from one note of a chord to the next
    const Song::Chord& chord = song.chords[bar % song.chords.size()];
    for (const Hit& hit : Hits(song.keys, bar, song.swing)) {
        float order = 0;
        for (const int note : chord.notes) {
            Record(tape, hit.start + order * kStrum, hit.held, ElectricPiano(note, hit.held), 0.11f,
                   order * 0.3f - 0.55f);
            ++order;
        }
    }
    for (const Hit& hit : Hits(song.tune[bar], bar, song.swing)) {
        // `at` throws for a mark outside '0' to '7' instead of reading past the scale.
        Record(tape, hit.start, hit.held, Mallet(song.scale.at(hit.mark - '0'), hit.held), 0.21f, 0.15f);
    }
}

/// Adds `source` to `tape`, with reflections and echoes that change sides.
void AddWithEchoes(const Tape& source, Tape& tape) {
    struct Echo {
        float seconds, left, right;
    };
    // The first entry is the sound itself, without delay.
    constexpr Echo kEchoes[] = {{0, 1, 1},
                                {0.031f, 0.14f, 0},
                                {0.047f, 0, 0.14f},
                                {0.083f, 0.08f, 0},
                                {0.109f, 0, 0.07f},
                                {3 * kStepSeconds, 0.16f, 0.03f},
                                {6 * kStepSeconds, 0.01f, 0.06f}};
    for (const Echo& echo : kEchoes) {
        const auto delay = static_cast<size_t>(echo.seconds * kRate);
        for (size_t i = 0; i < source.size(); ++i)
            tape[(i + delay) % tape.size()] += source[i] * Vec2(echo.left, echo.right);
    }
}

}  // namespace

Sound Perform(const Song& song) {
    Tape tape(std::lround(kBars * kStepsPerBar * kStepSeconds * kRate));
    Tape melodic(tape.size());
    for (int bar = 0; bar < kBars; ++bar) {
        PlayRhythmSection(song, bar, tape);
        PlayKeysAndTune(song, bar, melodic);
    }
    AddWithEchoes(melodic, tape);

    float loudest = 0;
    for (const Vec2& frame : tape) loudest = std::max({loudest, std::abs(frame.x), std::abs(frame.y)});
    Sound sound{.sampleRate = kRate, .channels = 2};
    for (const Vec2& frame : tape) {
        for (const float sample : {frame.x, frame.y}) {
            // The loudest sample lands at 0.6 * 32767, about 19660. The division needs a song with
            // at least one audible note.
            sound.samples.push_back(static_cast<int16_t>(sample / loudest * kPeak * INT16_MAX));
        }
    }
    return sound;
}

}  // namespace Mirrorling::Samples
