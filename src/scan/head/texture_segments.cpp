/*
 * Turns a continuous head position into segment hits, giving each index once for as long as
 * checkedSegments keeps it.
 */
#include "scan/head/texture_segments.h"

#include <algorithm>
#include <cmath>

namespace Vorn::FaceAssistance {

int TextureSegments::CheckSegments(float value, float crossValue) {
    constexpr float kTolerance = 0.04f;
    if (!(crossValue > 0.25f && crossValue < 0.75f)) return kNone;

    const float steps = float(segmentsCount - 1);
    const int index = int(std::nearbyint(steps * value));
    if (std::count(checkedSegments.begin(), checkedSegments.end(), index)) return kNone;
    // With 11 segments, 0.33 rounds to segment 3 at 0.3 and counts; 0.345 is too far off.
    const float position = 1 / steps * float(index);
    if (value > position + kTolerance || value < position - kTolerance) return kNone;

    checkedSegments.push_back(index);
    return index;
}

}  // namespace Vorn::FaceAssistance
