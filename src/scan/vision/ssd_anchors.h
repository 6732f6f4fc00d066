#pragma once

#include <vector>

#include "core/maths.h"

namespace Mirrorling {

/// The anchor centres of a single-shot detector, normalised, in the order of the model's outputs. All our detectors
/// use anchors of fixed size with the one aspect ratio 1 and its interpolated scale, so each layer puts two anchors in
/// every cell of its grid and their scales do not matter. Neighbouring layers of equal stride share a grid.
std::vector<Vec2> GenerateSsdAnchors(int inputWidth, int inputHeight, const std::vector<int>& strides);

}  // namespace Mirrorling
