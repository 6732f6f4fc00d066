#pragma once

namespace Mirrorling {

/// Which part of an image a fill amount below 1 keeps: from the left, from the bottom, or clockwise from the top.
enum class FillMethod { None, Horizontal, Vertical, Radial };

}  // namespace Mirrorling
