/*
 * Computes range remapping and easing curves without keeping any state. Most families spell out
 * only the easing-in curve, and `Mirrored` and `InOut` derive the other two from it. Bounce goes
 * the other way and starts from its easing-out curve. `Ease` picks a curve by its enum value.
 */
#include "framework/math/tes_math.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/maths.h"
#include "engine/animation/animation_curve.h"

namespace Tessaro::Logic::TesMath {
namespace {

using Mirrorling::Clamp01;
using Mirrorling::kPi;

constexpr float kBackOvershoot = 1.70158f;
// About 2.59. This makes `Back` dip to about -0.2, which `InOut` halves to -0.1, as deep as
// `EaseInBack` goes with the plain overshoot.
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;

using Easing = float (*)(float);

/// An easing-in curve played backwards and upside down, which eases out, and the reverse.
float Mirrored(Easing easing, float value) {
    // With `EaseInQuad`, 0.25 becomes 1 - 0.75 * 0.75 = 0.4375.
    return 1 - easing(1 - value);
}

/// An easing-in curve in the first half, and its mirror image in the second.
float InOut(Easing easeIn, float value) {
    // Each half runs the whole curve at double speed and half height. With `EaseInQuad`, 0.25
    // gives 0.125 and 0.75 gives 0.875. The halves meet at 0.5 as long as `easeIn(1)` is 1.
    return value < 0.5f ? 0.5f * easeIn(2 * value) : 1 - 0.5f * easeIn(2 - 2 * value);
}

float Back(float value, float overshoot) {
    // The result is 1 at 1 whatever the overshoot. It is negative below overshoot / (overshoot +
    // 1), about 0.63 for `kBackOvershoot`.
    return value * value * ((overshoot + 1) * value - overshoot);
}

}  // namespace

float Remap(float value, float oldMin, float oldMax, float newMin, float newMax) {
    // The equality test prevents a division by zero. A reversed old range works too: 2 in the
    // range 10 to 0 is at position 0.8.
    const float position = oldMin == oldMax ? 0 : Clamp01((value - oldMin) / (oldMax - oldMin));
    return newMin + (newMax - newMin) * position;
}

float Ease(EasingType easingType, float value, const Mirrorling::AnimationCurve* curve) {
    switch (easingType) {
        case EasingType::Linear: return value;
        case EasingType::Curve: return curve ? curve->Evaluate(value) : value;
        case EasingType::Spring: return Spring(value);
        case EasingType::InQuad: return EaseInQuad(value);
        case EasingType::OutQuad: return EaseOutQuad(value);
        case EasingType::InOutQuad: return EaseInOutQuad(value);
        case EasingType::InCubic: return EaseInCubic(value);
        case EasingType::OutCubic: return EaseOutCubic(value);
        case EasingType::InOutCubic: return EaseInOutCubic(value);
        case EasingType::InQuart: return EaseInQuart(value);
        case EasingType::OutQuart: return EaseOutQuart(value);
        case EasingType::InOutQuart: return EaseInOutQuart(value);
        case EasingType::InQuint: return EaseInQuint(value);
        case EasingType::OutQuint: return EaseOutQuint(value);
        case EasingType::InOutQuint: return EaseInOutQuint(value);
        case EasingType::InSine: return EaseInSine(value);
        case EasingType::OutSine: return EaseOutSine(value);
        case EasingType::InOutSine: return EaseInOutSine(value);
        case EasingType::InExpo: return EaseInExpo(value);
        case EasingType::OutExpo: return EaseOutExpo(value);
        case EasingType::InOutExpo: return EaseInOutExpo(value);
        case EasingType::InCirc: return EaseInCirc(value);
        case EasingType::OutCirc: return EaseOutCirc(value);
        case EasingType::InOutCirc: return EaseInOutCirc(value);
        case EasingType::InBounce: return EaseInBounce(value);
        case EasingType::OutBounce: return EaseOutBounce(value);
        case EasingType::InOutBounce: return EaseInOutBounce(value);
        case EasingType::InBack: return EaseInBack(value);
        case EasingType::OutBack: return EaseOutBack(value);
        case EasingType::InOutBack: return EaseInOutBack(value);
        case EasingType::InElastic: return EaseInElastic(value);
        case EasingType::OutElastic: return EaseOutElastic(value);
        case EasingType::InOutElastic: return EaseInOutElastic(value);
    }
    // The switch has no default, so a stored number that matches no enumerator ends up here.
    throw std::out_of_range("easingType is out of range: " + std::to_string(static_cast<int>(easingType)));
}

float Spring(float value) {
    // Beyond 1 the base of the power below would be negative, and a fractional power of that is
    // NaN.
    const float s = Clamp01(value);
    // The swing fades to nothing at 1, so the curve ends exactly there. On the way it can pass 1:
    // at 0.5 the result is about 1.05.
    const float swing = std::sin(s * kPi * (0.2f + 2.5f * s * s * s)) * std::pow(1 - s, 2.2f);
    return (swing + s) * (1 + 1.2f * (1 - s));
}

float EaseInQuad(float value) {
    return value * value;
}

float EaseOutQuad(float value) {
    return Mirrored(EaseInQuad, value);
}

float EaseInOutQuad(float value) {
    return InOut(EaseInQuad, value);
}

float EaseInCubic(float value) {
    return value * value * value;
}

float EaseOutCubic(float value) {
    return Mirrored(EaseInCubic, value);
}

float EaseInOutCubic(float value) {
    return InOut(EaseInCubic, value);
}

float EaseInQuart(float value) {
    return value * value * value * value;
}

float EaseOutQuart(float value) {
    return Mirrored(EaseInQuart, value);
}

float EaseInOutQuart(float value) {
    return InOut(EaseInQuart, value);
}

float EaseInQuint(float value) {
    return value * value * value * value * value;
}

float EaseOutQuint(float value) {
    return Mirrored(EaseInQuint, value);
}

float EaseInOutQuint(float value) {
    return InOut(EaseInQuint, value);
}

float EaseInSine(float value) {
    // A quarter of a cosine wave, so 0.5 gives about 0.29.
    return 1 - std::cos(value * kPi / 2);
}

float EaseOutSine(float value) {
    return Mirrored(EaseInSine, value);
}

float EaseInOutSine(float value) {
    return InOut(EaseInSine, value);
}

float EaseInExpo(float value) {
    // Doubles with every tenth of the way, from 2^-10, about 0.001, at 0 up to 1 at 1.
    return std::exp2(10 * (value - 1));
}

float EaseOutExpo(float value) {
    return Mirrored(EaseInExpo, value);
}

float EaseInOutExpo(float value) {
    return InOut(EaseInExpo, value);
}

float EaseInCirc(float value) {
    // A quarter circle: 0.6 gives 1 - 0.8 = 0.2. Beyond 1 the root's argument is negative and the
    // result NaN.
    return 1 - std::sqrt(1 - value * value);
}

float EaseOutCirc(float value) {
    return Mirrored(EaseInCirc, value);
}

float EaseInOutCirc(float value) {
    return InOut(EaseInCirc, value);
}

float EaseInBounce(float value) {
    // `Mirrored` is its own inverse, so it also turns an easing-out curve into an easing-in one.
    return Mirrored(EaseOutBounce, value);
}

float EaseOutBounce(float value) {
    constexpr float kSpan = 2.75f;
    // A parabola whose lowest point has the value `height` and lies at `top / kSpan`.
    const auto arc = [value](float top, float height) {
        const float offset = value - top / kSpan;
        return kSpan * kSpan * offset * offset + height;
    };
    // The arcs meet at 1. At 1 / 2.75 the first has just reached 1, and the second starts from 0.5
    // * 0.5 + 0.75 = 1. The last one is back at 1 when the value is 1, so changing one constant
    // breaks a joint.
    if (value < 1 / kSpan) return arc(0, 0);
    if (value < 2 / kSpan) return arc(1.5f, 0.75f);
    if (value < 2.5f / kSpan) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

float EaseInOutBounce(float value) {
    return InOut(EaseInBounce, value);
}

float EaseInBack(float value) {
    return Back(value, kBackOvershoot);
}

float EaseOutBack(float value) {
    return Mirrored(EaseInBack, value);
}

float EaseInOutBack(float value) {
    // The lambda captures nothing, which lets it convert to the plain function pointer that
    // `InOut` takes.
    return InOut([](float half) { return Back(half, kInOutBackOvershoot); }, value);
}

float EaseInElastic(float value) {
    // Returns the ends exactly. The formula would give about -0.0005 at 0.
    if (value == 0 || value == 1) return value;
    // The quarter-period shift puts the sine at -1 when the value is 1, so the curve arrives at 1.
    // `EaseInExpo` makes the swings grow towards the end: half a period earlier, at 0.85, the
    // result is about -0.35.
    return -EaseInExpo(value) * std::sin((value - 1 - kElasticPeriod / 4) * 2 * kPi / kElasticPeriod);
}

float EaseOutElastic(float value) {
    return Mirrored(EaseInElastic, value);
}

float EaseInOutElastic(float value) {
    return InOut(EaseInElastic, value);
}

}  // namespace Tessaro::Logic::TesMath
