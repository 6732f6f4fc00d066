#pragma once

#include "core/maths.h"

namespace Mirrorling {

/// What a mask lets through, in UI units.
struct Clip {
    static constexpr float kFar = 1e5f;

    Rect area{-kFar, -kFar, 2 * kFar, 2 * kFar};
    float radius = 0;
    Vec2 fade;

    bool operator==(const Clip&) const = default;
};

/// What an object's ancestors and its own components make of it.
struct UiState {
    Mat4 localToUi{1};
    /// As `localToUi`, with effects that don't move the place where the object takes touches.
    Mat4 drawnToUi{1};
    Clip clip;
    float alpha = 1;
    int sortOrder = 0;
    bool interactable = true;
    bool takesTouches = true;
};

}  // namespace Mirrorling
