/*
 * Evaluates a keyframe curve as a cubic between the two keys around the given time.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>

namespace Mirrorling {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto to = std::ranges::find_if(keys, [time](const Keyframe& key) { return key.time > time; });
    if (to == keys.begin()) return keys.front().value;
    if (to == keys.end()) return keys.back().value;

    const Keyframe& from = *std::prev(to);
    // Above zero, since `from` is not later than `time` and `to` is later; a time exactly on a key
    // begins the next stretch.
    const float gap = to->time - from.time;
    const float t = (time - from.time) / gap;
    const float bow = (from.outTangent * (1 - t) - to->inTangent * t) * gap * t * (1 - t);
    return from.value + (to->value - from.value) * t * t * (3 - 2 * t) + bow;
}

}  // namespace Mirrorling
