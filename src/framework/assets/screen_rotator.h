#pragma once

#include "framework/editions/vendor_content_settings_registry.h"
#include "framework/events/channels.h"
#include "platform/window/window.h"

namespace Mirrorling {

/// Turns the screen for the scenes that need it.
class ScreenRotator final : public DataAsset {
public:
    static void Describe(Type<ScreenRotator>& type);

    void RotateHorizontal();
    void RotateVertical();
    /// Rotates when the vendor's settings show that experience in landscape.
    Routine<> TryRotateHorizontal(std::string sceneId);

    /// Raised after the rotator has changed the orientation.
    CallbackList<ScreenOrientation> OnRotate;

private:
    void Rotate(ScreenOrientation orientation);

    Ref<Vorn::Customization::VendorContentSettingsRegistry> vendorSettings;
    Ref<StringObjectEvent> vendorChangedEvent;
};

}  // namespace Mirrorling
