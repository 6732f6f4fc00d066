#include "framework/editions/vendor_content_controller.h"

#include "core/log.h"
#include "framework/editions/customization_pre_build_settings.h"
#include "platform/preferences/preferences.h"

namespace Vorn::Customization {
namespace {

constexpr std::string_view kVendorKey = "vendor";
constexpr std::string_view kVersionKey = "version";

}  // namespace

MIRRORLING_REGISTER(VendorContentController);

void VendorContentController::Describe(Type<VendorContentController>& type) {
    type.Field("vendorChangedEvent", &VendorContentController::vendorChangedEvent);
    type.Field("versionChangedEvent", &VendorContentController::versionChangedEvent);
}

std::string VendorContentController::GetVendorFromPrefs() {
    return Preferences::Current().GetString(kVendorKey, CustomizationPreBuildSettings::DefaultVendor());
}

std::string VendorContentController::GetVersionFromPrefs() {
    return Preferences::Current().GetString(kVersionKey, CustomizationPreBuildSettings::AppVersion());
}

void VendorContentController::SaveInPrefs(const std::string& vendor) {
    Log::Message("Save Vendor: {}", vendor);
    Preferences::Current().SetString(kVendorKey, vendor);
}

void VendorContentController::SaveVersionInPrefs(const std::string& version) {
    Log::Message("Save Version: {}", version);
    Preferences::Current().SetString(kVersionKey, version);
    CustomizationPreBuildSettings::SetAppVersion(version);
}

void VendorContentController::OnCreate() {
    const std::string version = GetVersionFromPrefs();
    CustomizationPreBuildSettings::SetAppVersion(version);
    vendorChangedEvent->Invoke(GetVendorFromPrefs());
    versionChangedEvent->Invoke(version);

    // Only now, so that the announcement above stores nothing.
    vendorChangedEvent->OnEvent.Add(this, &SaveInPrefs);
    versionChangedEvent->OnEvent.Add(this, &SaveVersionInPrefs);
}

}  // namespace Vorn::Customization
