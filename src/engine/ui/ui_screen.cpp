/*
 * Measures the window in UI units, and takes the reference size at scale 1 where there is no
 * window service.
 */
#include "engine/ui/ui_screen.h"

#include <algorithm>

#include "core/app_run.h"
#include "platform/window/window.h"

namespace Mirrorling::UiScreen {
namespace {

Vec2 Pixels() {
    const Window* window = FindService<Window>();
    return window ? Vec2(glm::max(window->Size(), 1)) : kReferenceSize;
}

// The smaller ratio wins, so both reference sides fit: 750 x 2000 pixels give min(2, 2.46) = 2,
// hence a canvas of 375 x 1000.
float ScaleFor(Vec2 pixels) {
    return std::min(std::min(pixels.x, pixels.y) / kReferenceSize.x, std::max(pixels.x, pixels.y) / kReferenceSize.y);
}

}  // namespace

Vec2 Size() {
    const Vec2 pixels = Pixels();
    return pixels / ScaleFor(pixels);
}

float PixelsPerUnit() {
    return ScaleFor(Pixels());
}

}  // namespace Mirrorling::UiScreen
