#pragma once

#include "engine/scene/scene_component.h"
#include "framework/editions/vendor_content_settings_registry.h"
#include "framework/events/channels.h"

namespace Vorn::Customization {

/// Shows or hides its object by the vendor's setting for `id`. With no setting it leaves the object as it is.
class VendorContent final : public SceneComponent {
public:
    static void Describe(Type<VendorContent>& type);

private:
    void OnStart() override;
    Routine<> FollowVendor();
    Routine<> Check();

    std::string id;
    Ref<VendorContentSettingsRegistry> contentVendorSettings;
    bool delayOnStart = false;
    bool startsHidden = false;  // an object that was inactive from the outset would never be checked
    Ref<StringObjectEvent> vendorChangedEvent;
};

}  // namespace Vorn::Customization
