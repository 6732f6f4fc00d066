#pragma once

#include "core/callback_list.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_component.h"

namespace Vorn::OrbitView {

/// The part of the screen in which fingers steer the camera.
class TouchRectZone final : public UiComponent, public HoverHandler {
public:
    void OnPointerEnter(const PointerEvent&) override { OnZoneEnter(true); }
    void OnPointerExit(const PointerEvent&) override { OnZoneEnter(false); }

    /// With whether a finger is inside now.
    CallbackList<bool> OnZoneEnter;
};

}  // namespace Vorn::OrbitView
