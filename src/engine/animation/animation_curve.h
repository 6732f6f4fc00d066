#pragma once

#include <vector>

#include "core/type.h"

namespace Mirrorling {

struct Keyframe {
    static void Describe(Type<Keyframe>& type) {
        type.Field("time", &Keyframe::time).Field("value", &Keyframe::value);
        type.Field("inTangent", &Keyframe::inTangent).Field("outTangent", &Keyframe::outTangent);
    }

    float time = 0;
    float value = 0;
    float inTangent = 0;  ///< Value per unit of time.
    float outTangent = 0;
};

/// A cubic curve through keys. It holds its first value before them and its last after them; without keys it is 0.
class AnimationCurve {
public:
    static void Describe(Type<AnimationCurve>& type) { type.Field("keys", &AnimationCurve::keys); }

    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue) {
        return {{{startTime, startValue}, {endTime, endValue}}};
    }

    float Evaluate(float time) const;

    std::vector<Keyframe> keys;  ///< In order of time.
};

}  // namespace Mirrorling
