#pragma once

#include <optional>
#include <span>

#include "core/maths.h"
#include "engine/animation/animation_curve.h"

namespace Tessaro::Animations::CurveExtensions {

/// From the first key to the last.
float GetDuration(const AnimationCurve& curve);
/// Of the keys; an infinity when there are none.
float GetMaxValue(const AnimationCurve& curve);
float GetMinValue(const AnimationCurve& curve);

/// Whether it has more than one key.
bool CheckCurve(const AnimationCurve& curve);
bool CheckCurveTime01(const AnimationCurve& curve);
bool CheckCurveValues01(const AnimationCurve& curve);
bool CheckCurve01(const AnimationCurve& curve);

/// These touch the first and the last key only.
void ClampCurveTime01(AnimationCurve& curve);
void ClampCurveValue01(AnimationCurve& curve);
void ClampCurve01(AnimationCurve& curve);

float EvaluateBackward(const AnimationCurve& curve, float time);

/// Each component of a float or vector through the curve of its index; zero when there are too few curves.
template <class T>
T RemapFromArray(T value, std::span<const AnimationCurve> curves) {
    constexpr size_t kComponents = sizeof(T) / sizeof(float);
    if (curves.size() < kComponents) return T(0);
    if constexpr (std::is_same_v<T, float>) {
        return curves.front().Evaluate(value);
    } else {
        for (int i = 0; i < T::length(); ++i) value[i] = curves[i].Evaluate(value[i]);
        return value;
    }
}

/// One curve for each component of a float or vector; nothing when there are too few.
template <class T>
std::optional<T> Evaluate(std::span<const AnimationCurve> curves, float time) {
    if (curves.size() < sizeof(T) / sizeof(float)) return std::nullopt;
    return RemapFromArray(T(time), curves);
}

}  // namespace Tessaro::Animations::CurveExtensions
