#pragma once

#include "core/maths.h"

namespace Mirrorling {

/// A region of a picture that is to become a model's whole input.
struct RectTransformation {
    /// Normalised, with y growing downwards as detectors report it.
    Rect rect;
    /// How far the region is turned about its centre, counter-clockwise on the picture.
    float rotationDegree = 0;
    /// Moves the region along its own axes, in units of its size. Applied before `scale`.
    Vec2 shift{0, 0};
    Vec2 scale{1, 1};
    bool mirrorHorizontal = false;
    bool mirrorVertical = false;

    /// Maps the picture's normalised coordinates to the region's. In both, y grows upwards.
    Mat4 Matrix() const;
};

}  // namespace Mirrorling
