/*
 * Turns elapsed seconds into a looping beat position for the tracks.
 */
#include "engine/timeline/timeline.h"

#include <cmath>

namespace Mirrorling {

MIRRORLING_REGISTER(Timeline);

void Timeline::Describe(Type<Timeline>& type) {
    type.Field("tempo", &Timeline::tempo).Field("length", &Timeline::length).Field("nested", &Timeline::nested);
}

Playhead Timeline::PlayheadAt(double seconds) const {
    // Guards both divisors; the playhead then rests at beat 0.
    if (tempo <= 0 || length <= 0) return {};
    const float secondsPerBeat = 60 / tempo;
    // At tempo 120 and length 8, 5 seconds are 10 beats, which wraps to beat 2.
    return {static_cast<float>(std::fmod(seconds / secondsPerBeat, length)), secondsPerBeat};
}

}  // namespace Mirrorling
