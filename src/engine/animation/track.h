#pragma once

#include <vector>

#include "core/maths.h"

namespace Mirrorling {

/// A smooth, repeating curve through keys of up to three values. It never overshoots, so a value holds exactly
/// between two equal keys.
class Track {
public:
    struct Key {
        float time = 0;
        Vec3 value;
    };

    /// `keys` is not empty and its times rise within [0, period). The whole curve comes `lag` later.
    Track(std::vector<Key> keys, float period, float lag = 0);

    Vec3 Sample(float time) const;

    /// The stretch from the last key at or before `time` to the key after it, on the same time line as `time`.
    struct Span {
        Key from, to;
        int index = 0;  ///< Of `from`.
    };
    Span SpanAt(float time) const;
    /// The stretch that follows (+1) or precedes (-1) `span`.
    Span Neighbour(const Span& span, int step) const;

private:
    float GapAfter(int index) const;
    int Wrap(int index) const;
    Span SpanFrom(int index, float start) const;

    std::vector<Key> _keys;
    std::vector<Vec3> _slopes;
    float _period;
    float _lag;
};

}  // namespace Mirrorling
