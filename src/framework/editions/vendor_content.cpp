#include "framework/editions/vendor_content.h"

namespace Vorn::Customization {
namespace {

constexpr double kStartDelaySeconds = 0.5;

}  // namespace

MIRRORLING_REGISTER(VendorContent);

void VendorContent::Describe(Type<VendorContent>& type) {
    type.Field("id", &VendorContent::id).Field("contentVendorSettings", &VendorContent::contentVendorSettings);
    type.Field("delayOnStart", &VendorContent::delayOnStart).Field("startsHidden", &VendorContent::startsHidden);
    type.Field("vendorChangedEvent", &VendorContent::vendorChangedEvent);
}

void VendorContent::OnStart() {
    if (startsHidden) GetObject().SetActive(false);
    FollowVendor();
}

Routine<> VendorContent::FollowVendor() {
    if (delayOnStart) co_await Delay(kStartDelaySeconds);
    Check();
    vendorChangedEvent->OnEvent.Add(this, &VendorContent::Check);
}

Routine<> VendorContent::Check() {
    const std::optional<std::string> vendor = vendorChangedEvent->Last();
    const auto settings = co_await contentVendorSettings->GetUISettings(vendor, id);
    if (settings && vendor == vendorChangedEvent->Last()) GetObject().SetActive(settings->isActive);
}

}  // namespace Vorn::Customization
