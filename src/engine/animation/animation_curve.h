#pragma once

#include <vector>

namespace Mirrorling {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  ///< Value per unit of time.
    float outTangent = 0;
};

/// A cubic curve through keys. It holds its first value before them and its last after them; without keys it is 0.
class AnimationCurve {
public:
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue) {
        return {{{startTime, startValue}, {endTime, endValue}}};
    }

    float Evaluate(float time) const;

    std::vector<Keyframe> keys;  ///< In order of time.
};

}  // namespace Mirrorling
