#pragma once

#include "core/maths.h"

namespace Mirrorling {

/// Where a text, or the children of a layout, sit inside a rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The share of the free room that lies to the left of the content (x) and above it (y).
inline Vec2 LeadingShare(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return Vec2(index % 3, index / 3) * 0.5f;
}

}  // namespace Mirrorling
