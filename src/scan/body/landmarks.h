#pragma once

#include <array>

#include "core/maths.h"
#include "core/namespaces.h"

namespace Vorn::BodyAssistance {

inline constexpr int LandmarkCount = 33;

/// x and y are normalised with y growing upwards; w is the visibility before the sigmoid.
using Landmarks = std::array<Vec4, LandmarkCount>;

/// The landmarks that the checks name. Left and right are the person's own.
enum Landmark {
    Nose = 0,
    LeftShoulder = 11,
    RightShoulder = 12,
    LeftWrist = 15,
    RightWrist = 16,
    LeftHip = 23,
    RightHip = 24,
    LeftAnkle = 27,
    RightAnkle = 28,
};

inline Vec2 Midpoint(const Landmarks& landmarks, Landmark a, Landmark b) {
    return Vec2(landmarks[a] + landmarks[b]) * 0.5f;
}

}  // namespace Vorn::BodyAssistance
