/*
 * Turns the text of a clip into a Score in a single pass with one token of lookahead. Parse reads
 * the header first, because each track's period defaults to the clip's length and is checked
 * against it. Each track then goes from its name through ParseTiming and ParseKeys into Track
 * objects inside `_score`. The parsing methods share `_token` and `_position`, which move on only
 * through Advance. A failure throws from Fail, so a half-read score never reaches the caller.
 */
#include "engine/animation/score_parser.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Mirrorling {
namespace {

using Human::kLeftSide;
using Human::kRightSide;

// `values` is how many numbers one key takes. Limb rows keep the default mirror of 1, so the
// second half of a mirrored limb track repeats the same values.
struct ControlName {
    std::string_view name;
    MotionControl control;
    int values;
    Vec3 mirror = Vec3(1);  ///< What the values are multiplied by when left and right change places.
};

// Reflecting x flips a displacement's x, but a rotation keeps its x part and flips the other two.
constexpr Vec3 kMirrorMove{-1, 1, 1};
constexpr Vec3 kMirrorTurn{1, -1, -1};

// `root.turn` has its single value in x, which kMirrorTurn would leave unchanged, so it negates
// every axis instead.
constexpr ControlName kTrunkControls[] = {
    {"root.speed", MotionControl::RootSpeed, 3, kMirrorMove}, {"root.turn", MotionControl::RootTurn, 1, Vec3(-1)},
    {"hips.move", MotionControl::HipsMove, 3, kMirrorMove},   {"hips.turn", MotionControl::HipsTurn, 3, kMirrorTurn},
    {"chest.turn", MotionControl::ChestTurn, 3, kMirrorTurn}, {"head.turn", MotionControl::HeadTurn, 3, kMirrorTurn},
};

constexpr ControlName kLimbControls[] = {
    {"shoulder", MotionControl::Shoulder, 2},  {"arm", MotionControl::Arm, 3},
    {"elbow", MotionControl::Elbow, 1},        {"elbow.point", MotionControl::ElbowPoint, 3},
    {"wrist", MotionControl::Wrist, 3},        {"fingers", MotionControl::Fingers, 3},
    {"foot.move", MotionControl::FootMove, 3}, {"foot.turn", MotionControl::FootTurn, 1},
    {"foot.roll", MotionControl::FootRoll, 1}, {"knee", MotionControl::Knee, 1},
    {"step", MotionControl::Step, 1},
};

constexpr float kLargestNumber = 1000;
// Also the smallest gap between two keys and the tolerance when periods are compared with the
// clip's length.
constexpr float kShortestTime = 0.001f;  // beats
constexpr float kSlowestTempo = 20;
constexpr std::string_view kSpace = " \t\r\n";
constexpr std::string_view kPunctuation = ":=|";
// Has to hold all of kSpace and kPunctuation as well as '#', so that `arm:0=5` splits into words
// and marks without any spaces.
constexpr std::string_view kWordEnd = " \t\r\n:=|#";

class Parser {
public:
    // Loads the first token, since Accept and Take expect the lookahead to be filled already.
    Parser(std::string_view text, std::string_view file) : _text(text), _file(file) { Advance(); }

    Score Parse() {
        if (Accept("tempo")) _score.tempo = Number();
        // Outside the `if`, so the score's default tempo has to pass as well.
        if (_score.tempo < kSlowestTempo) Fail("the tempo is too slow");
        Expect("length");
        _score.length = Duration();
        if (Accept("poster")) _score.poster = Number();
        while (!_token.empty()) ParseTrack();
        return std::move(_score);
    }

private:
    struct Timing {
        float period = 0;
        float lag = 0;
        bool mirrored = false;
    };

    void ParseTrack() {
        // A view into `_text`, so it stays valid while later tokens are read.
        const std::string_view target = Take();
        const size_t dot = target.find('.');
        // Only the first dot splits: `left.elbow.point` gives "left" and "elbow.point". Without a
        // dot the whole word is the owner and the part is empty.
        const std::string_view owner = target.substr(0, dot);
        const std::string_view part = dot == std::string_view::npos ? "" : target.substr(dot + 1);

        const auto* trunk = std::ranges::find(kTrunkControls, target, &ControlName::name);
        const auto* limb = std::ranges::find(kLimbControls, part, &ControlName::name);
        const bool isSide = owner == "left" || owner == "right" || owner == "both" || owner == "alternate";
        if (trunk != std::end(kTrunkControls)) {
            const Timing timing = ParseTiming();
            // Trunk controls have no sides, so their tracks go under the right one. A control
            // named on several lines gathers several tracks.
            TracksOf(*trunk, kRightSide).emplace_back(ParseKeys(*trunk, timing), timing.period, timing.lag);
        } else if (isSide && limb != std::end(kLimbControls)) {
            ParseLimbTrack(*limb, owner);
        } else if (owner == "shape" && !part.empty()) {
            const Timing timing = ParseTiming();
            // A weight is one number with the default mirror, so `mirrored` plays the same weights
            // again in the second half.
            Track weight(ParseKeys({.values = 1}, timing), timing.period, timing.lag);
            _score.shapes.push_back({std::string(part), std::move(weight)});
        } else {
            Fail(fmt::format("'{}' is not a control", target));
        }
    }

    void ParseLimbTrack(const ControlName& control, std::string_view sides) {
        const Timing timing = ParseTiming();
        const std::vector<Track::Key> keys = ParseKeys(control, timing);
        // A step's only value, its time in the air, is in x.
        const auto neverInAir = [](const Track::Key& key) { return key.value.x < kShortestTime; };
        if (control.control == MotionControl::Step && std::ranges::any_of(keys, neverInAir))
            Fail("a step takes some time");

        // Alternating sides are half a period apart: with period 2 and lag 0.25 the right side
        // lags 0.25 and the left 1.25.
        const float leftLag = timing.lag + (sides == "alternate" ? timing.period / 2 : 0);
        // Excluding the opposite side lets "both" and "alternate" pass both tests.
        if (sides != "left") TracksOf(control, kRightSide).emplace_back(keys, timing.period, timing.lag);
        if (sides != "right") TracksOf(control, kLeftSide).emplace_back(keys, timing.period, leftLag);
    }

    Timing ParseTiming() {
        Timing timing{.period = _score.length};
        // The options may come in any order, and a repeated one replaces the earlier value. At the
        // end of the text Expect fails, which ends the loop.
        while (!Accept(":")) {
            if (Accept("every")) {
                timing.period = Duration();
            } else if (Accept("lag")) {
                timing.lag = Number();
            } else {
                Expect("mirrored");
                timing.mirrored = true;
            }
        }
        // The remainder is taken from the nearest multiple and can be negative, hence the abs.
        // Length 4 with period 1.5 leaves -0.5 and fails, while length 1 with period 0.3334 leaves
        // about -0.0002 and passes.
        if (std::abs(std::remainder(_score.length, timing.period)) > kShortestTime) {
            Fail("the clip's length is not a multiple of the track's period");
        }
        return timing;
    }

    std::vector<Track::Key> ParseKeys(const ControlName& control, const Timing& timing) {
        // A mirrored track is written for its first half only; the other half is derived below.
        const float end = timing.mirrored ? timing.period / 2 : timing.period;
        std::vector<Track::Key> keys;
        do {
            const Track::Key key = ParseKey(control.values);
            // The first key may be at 0, and each later one must follow by at least kShortestTime.
            // With the margin before `end`, this keeps every gap that Track divides by above zero,
            // including the one from the last key round to the first.
            const float earliest = keys.empty() ? 0 : keys.back().time + kShortestTime;
            if (key.time < earliest || key.time > end - kShortestTime) {
                Fail(fmt::format("key times must rise from 0 and stay below {}", end));
            }
            keys.push_back(key);
        } while (Accept("|"));

        if (timing.mirrored) {
            // Loops over a copy, because push_back may reallocate `keys`. With period 4, a
            // `hips.move` key at 0.5 with x 0.1 gains a partner at 2.5 with x -0.1.
            for (const Track::Key& key : std::vector(keys))
                keys.push_back({key.time + end, key.value * control.mirror});
        }
        return keys;
    }

    Track::Key ParseKey(int values) {
        // Whether the first number is a time or a value shows only when the next token is read, so
        // it starts out as the value.
        Track::Key key{.value = {Number(), 0, 0}};
        // For `0.5 = 10`, 10 is read first, then takes the place of 0.5 in x while 0.5 becomes the
        // time. Without '=' the time stays 0, which only the first key of a track can have.
        if (Accept("=")) key.time = std::exchange(key.value.x, Number());
        // Axes beyond `values` stay 0.
        for (int axis = 1; axis < values; ++axis) key.value[axis] = Number();
        return key;
    }

    std::vector<Track>& TracksOf(const ControlName& control, Human::Side side) {
        return _score.body[static_cast<int>(control.control)][side];
    }

    float Duration() {
        const float beats = Number();
        if (beats < kShortestTime) Fail("a duration must be above zero");
        return beats;
    }

    float Number() {
        const std::string_view token = Take();
        float number = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), number);
        // Checking `end` refuses trailing characters, as in `12abc`. from_chars also reads "nan",
        // and the negated comparison refuses it because every comparison with NaN is false.
        if (error != std::errc() || end != token.data() + token.size() || !(std::abs(number) <= kLargestNumber)) {
            Fail(fmt::format("expected a number, found '{}'", token));
        }
        return number;
    }

    void Expect(std::string_view word) {
        // Takes the word before comparing, so that Fail reports the line of the wrong word rather
        // than the one before it.
        if (const std::string_view found = Take(); found != word) {
            Fail(fmt::format("expected '{}', found '{}'", word, found));
        }
    }

    bool Accept(std::string_view word) {
        // A word that doesn't match stays in place, so callers can try one alternative after
        // another.
        if (_token != word) return false;
        Take();
        return true;
    }

    std::string_view Take() {
        const std::string_view taken = _token;
        // `_position` is just past the lookahead token, so this is where that token starts. It has
        // to be worked out before Advance moves on.
        _takenAt = _position - _token.size();
        Advance();
        return taken;
    }

    void Advance() {
        size_t start = _text.find_first_not_of(kSpace, _position);
        // Several comment lines in a row are skipped one by one. A comment on a last line without
        // a newline makes both searches give npos, which ends the loop.
        while (start != std::string_view::npos && _text[start] == '#') {
            start = _text.find_first_not_of(kSpace, _text.find('\n', start));
        }
        // At the end of the text npos becomes the text's size, which leaves an empty token.
        start = std::min(start, _text.size());
        const bool punctuation = start < _text.size() && kPunctuation.find(_text[start]) != std::string_view::npos;
        // A mark is a token of one character. Any other token has at least one character, because
        // `start` is on neither a space, a mark nor a '#'.
        _position = punctuation ? start + 1 : std::min(_text.find_first_of(kWordEnd, start), _text.size());
        _token = _text.substr(start, _position - start);
    }

    [[noreturn]] void Fail(std::string_view reason) const {
        // Counts lines up to the last token taken, not the lookahead, which may already be on a
        // later line.
        const auto line = std::ranges::count(_text.substr(0, _takenAt), '\n') + 1;
        throw std::runtime_error(fmt::format("{}:{}: {}", _file, line, reason));
    }

    // The parser owns neither text nor file name; both must outlive it.
    std::string_view _text;
    std::string_view _file;
    std::string_view _token;  ///< The next word or mark; empty at the end.
    size_t _position = 0;
    size_t _takenAt = 0;
    Score _score;
};

}  // namespace

Score ParseScore(std::string_view text, std::string_view file) {
    return Parser(text, file).Parse();
}

}  // namespace Mirrorling
