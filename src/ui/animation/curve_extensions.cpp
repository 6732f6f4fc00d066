#include "ui/animation/curve_extensions.h"

#include <algorithm>
#include <limits>

namespace Tessaro::Animations::CurveExtensions {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace

float GetDuration(const AnimationCurve& curve) {
    return curve.keys.empty() ? 0 : curve.keys.back().time - curve.keys.front().time;
}

float GetMaxValue(const AnimationCurve& curve) {
    return curve.keys.empty() ? -kInfinity : std::ranges::max(curve.keys, {}, &Keyframe::value).value;
}

float GetMinValue(const AnimationCurve& curve) {
    return curve.keys.empty() ? kInfinity : std::ranges::min(curve.keys, {}, &Keyframe::value).value;
}

bool CheckCurve(const AnimationCurve& curve) {
    return curve.keys.size() > 1;
}

bool CheckCurveTime01(const AnimationCurve& curve) {
    return !curve.keys.empty() && curve.keys.front().time == 0 && curve.keys.back().time == 1;
}

bool CheckCurveValues01(const AnimationCurve& curve) {
    return GetMinValue(curve) >= 0 && GetMaxValue(curve) <= 1;
}

bool CheckCurve01(const AnimationCurve& curve) {
    return CheckCurve(curve) && CheckCurveTime01(curve) && CheckCurveValues01(curve);
}

void ClampCurveTime01(AnimationCurve& curve) {
    if (curve.keys.empty()) return;
    curve.keys.front().time = 0;
    curve.keys.back().time = 1;
}

void ClampCurveValue01(AnimationCurve& curve) {
    if (curve.keys.empty()) return;
    for (Keyframe* key : {&curve.keys.front(), &curve.keys.back()}) key->value = Clamp01(key->value);
}

void ClampCurve01(AnimationCurve& curve) {
    ClampCurveTime01(curve);
    ClampCurveValue01(curve);
}

float EvaluateBackward(const AnimationCurve& curve, float time) {
    return curve.Evaluate(GetDuration(curve) - time);
}

}  // namespace Tessaro::Animations::CurveExtensions
