#pragma once

#include "framework/namespaces.h"

namespace Mirrorling {
class AnimationCurve;
}

namespace Tessaro::Logic {

/// The values are stored in content.
enum class EasingType {
    Linear,
    Curve,
    Spring,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

/// Pure functions, safe on any thread. The easing curves take a value from 0 to 1; only `Spring` clamps it.
namespace TesMath {

/// The result never leaves the new range. An empty old range gives `newMin`.
float Remap(float value, float oldMin, float oldMax, float newMin, float newMax);

/// `curve` serves `EasingType::Curve`, which is linear without one. Throws `std::out_of_range` for an unknown type.
float Ease(EasingType easingType, float value, const Mirrorling::AnimationCurve* curve = nullptr);

float Spring(float value);
float EaseInQuad(float value);
float EaseOutQuad(float value);
float EaseInOutQuad(float value);
float EaseInCubic(float value);
float EaseOutCubic(float value);
float EaseInOutCubic(float value);
float EaseInQuart(float value);
float EaseOutQuart(float value);
float EaseInOutQuart(float value);
float EaseInQuint(float value);
float EaseOutQuint(float value);
float EaseInOutQuint(float value);
float EaseInSine(float value);
float EaseOutSine(float value);
float EaseInOutSine(float value);
float EaseInExpo(float value);
float EaseOutExpo(float value);
float EaseInOutExpo(float value);
float EaseInCirc(float value);
float EaseOutCirc(float value);
float EaseInOutCirc(float value);
float EaseInBounce(float value);
float EaseOutBounce(float value);
float EaseInOutBounce(float value);
float EaseInBack(float value);
float EaseOutBack(float value);
float EaseInOutBack(float value);
float EaseInElastic(float value);
float EaseOutElastic(float value);
float EaseInOutElastic(float value);

}  // namespace TesMath
}  // namespace Tessaro::Logic
