#include "framework/assets/screen_rotator.h"

#include "core/app_run.h"
#include "core/log.h"
#include "framework/editions/customization_pre_build_settings.h"

namespace Mirrorling {

MIRRORLING_REGISTER(ScreenRotator);

void ScreenRotator::Describe(Type<ScreenRotator>& type) {
    type.Field("vendorSettings", &ScreenRotator::vendorSettings);
    type.Field("vendorChangedEvent", &ScreenRotator::vendorChangedEvent);
    type.Method("RotateHorizontal", &ScreenRotator::RotateHorizontal);
    type.Method("RotateVertical", &ScreenRotator::RotateVertical);
    type.Method("TryRotateHorizontal", &ScreenRotator::TryRotateHorizontal);
}

void ScreenRotator::RotateHorizontal() {
    Log::Message("try rotate screen to horizontal");
    if (IsLandscape(Service<Window>().Orientation())) return;
    Log::Message("Rotate horizontal");
    Rotate(ScreenOrientation::LandscapeLeft);
}

void ScreenRotator::RotateVertical() {
    Log::Message("try rotate screen to vertical");
    const ScreenOrientation current = Service<Window>().Orientation();
    if (current == ScreenOrientation::Portrait || current == ScreenOrientation::PortraitUpsideDown) return;
    Log::Message("Rotate vertical");
    Rotate(ScreenOrientation::Portrait);
}

Routine<> ScreenRotator::TryRotateHorizontal(std::string sceneId) {
    const std::string vendor = vendorChangedEvent->Last().value_or(CustomizationPreBuildSettings::DefaultVendor());
    Log::Message("try rotate screen for {} vendor", vendor);
    const auto settings = co_await vendorSettings->GetExperienceSettings(vendor, sceneId);
    if (!settings) {
        Log::Message("Can't find scene - cancel rotate");
    } else if (settings->horizontal) {
        RotateHorizontal();
    } else {
        Log::Message("Scene is vertical - cancel rotate");
    }
}

void ScreenRotator::Rotate(ScreenOrientation orientation) {
    Service<Window>().SetOrientation(orientation);
    OnRotate(orientation);
}

}  // namespace Mirrorling
