#include "framework/editions/vendor_customization_configurator.h"

namespace Vorn::Customization {

MIRRORLING_REGISTER(VendorCustomizationConfigurator);

void VendorCustomizationConfigurator::OnConfigurationRead() {
    configuration->MarkRefreshed();
}

}  // namespace Vorn::Customization
