#pragma once

#include "core/maths.h"

/// The screen in UI units. The canvas is 375 x 812 (812 x 375 in landscape), and longer on one side where the window's
/// shape differs. The world position of a UI object is in these units, from the screen's bottom left corner.
namespace Mirrorling::UiScreen {

inline constexpr Vec2 kReferenceSize{375, 812};

Vec2 Size();
float PixelsPerUnit();

}  // namespace Mirrorling::UiScreen
