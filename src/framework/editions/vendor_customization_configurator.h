#pragma once

#include "framework/config/configurable_controller.h"
#include "framework/editions/vendor_content_settings_registry.h"

namespace Vorn::Customization {

/// Reads the vendor content settings, which releases the look-ups that wait for them.
class VendorCustomizationConfigurator final : public ConfigurableController<VendorContentSettingsRegistry> {
    void OnConfigurationRead() override;
};

}  // namespace Vorn::Customization
