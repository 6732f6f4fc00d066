/*
 * Evaluates a repeating cubic curve through its keys. The constructor works out one slope per key,
 * and Sample finds the span around a time and blends its two keys with their slopes. Wrap and
 * GapAfter treat the keys as a ring in which the first follows the last one period later, so the
 * join is as smooth as the rest.
 */
#include "engine/animation/track.h"

#include <algorithm>
#include <cmath>

namespace Mirrorling {
namespace {

/// The weighted harmonic mean of the two secants, which keeps a cubic monotone between its keys.
float MonotoneSlope(float before, float after, float gapBefore, float gapAfter) {
    // At a peak, a dip or a level stretch the curve is flat, which also keeps zero out of the
    // divisions below.
    if (before * after <= 0) return 0;
    const float weightBefore = 2 * gapAfter + gapBefore;
    const float weightAfter = gapAfter + 2 * gapBefore;
    // With equal gaps of 1, secants 1 and 3 give 6 / (3/1 + 3/3) = 1.5, nearer the gentler one.
    return (weightBefore + weightAfter) / (weightBefore / before + weightAfter / after);
}

}  // namespace

Track::Track(std::vector<Key> keys, float period, float lag)
    : _keys(std::move(keys)), _slopes(_keys.size()), _period(period), _lag(lag) {
    // A single key is its own neighbour on both sides, so its slope is 0 and the curve is
    // constant.
    for (int i = 0; i < std::ssize(_keys); ++i) {
        const int previous = Wrap(i - 1);
        const Vec3 before = (_keys[i].value - _keys[previous].value) / GapAfter(previous);
        const Vec3 after = (_keys[Wrap(i + 1)].value - _keys[i].value) / GapAfter(i);
        for (int axis = 0; axis < 3; ++axis) {
            _slopes[i][axis] = MonotoneSlope(before[axis], after[axis], GapAfter(previous), GapAfter(i));
        }
    }
}

Vec3 Track::Sample(float time) const {
    const Span span = SpanAt(time);
    const float gap = GapAfter(span.index);
    const float t = Clamp01((time - span.from.time) / gap);
    // The slopes' share of the cubic Hermite form. It is zero at t = 0 and t = 1, so the curve
    // still meets its keys.
    const Vec3 bow = (_slopes[span.index] * (1 - t) - _slopes[Wrap(span.index + 1)] * t) * (gap * t * (1 - t));
    return Lerp(span.from.value, span.to.value, t * t * (3 - 2 * t)) + bow;
}

Track::Span Track::SpanAt(float time) const {
    // Cycles are counted from the first key, so a time before it falls to the previous cycle's
    // last key. With period 2, lag 0.5 and first key 0.25, time 0.6 gives a start of -1.5 and
    // looks up 2.1, past all keys.
    const float cycleStart = _lag + std::floor((time - _lag - _keys.front().time) / _period) * _period;
    const auto after = std::ranges::upper_bound(_keys, time - cycleStart, {}, &Key::time);
    // Rounding may put the time just before the first key, which would give -1.
    const int index = std::max(static_cast<int>(after - _keys.begin()) - 1, 0);
    return SpanFrom(index, cycleStart + _keys[index].time);
}

Track::Span Track::Neighbour(const Span& span, int step) const {
    const int index = Wrap(span.index + step);
    // Continues from the span's own times, so repeated steps run on across cycles instead of
    // jumping back.
    return SpanFrom(index, step > 0 ? span.to.time : span.from.time - GapAfter(index));
}

Track::Span Track::SpanFrom(int index, float start) const {
    return {{start, _keys[index].value}, {start + GapAfter(index), _keys[Wrap(index + 1)].value}, index};
}

float Track::GapAfter(int index) const {
    const bool last = index + 1 == std::ssize(_keys);
    // Keys at 0.5 and 1.5 with period 2 leave 0.5 + 2 - 1.5 = 1 after the last.
    return (last ? _keys.front().time + _period : _keys[index + 1].time) - _keys[index].time;
}

int Track::Wrap(int index) const {
    const int count = static_cast<int>(_keys.size());
    // Adding the count first keeps -1 from giving a negative remainder.
    return (index + count) % count;
}

}  // namespace Mirrorling
