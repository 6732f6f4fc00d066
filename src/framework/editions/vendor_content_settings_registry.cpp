#include "framework/editions/vendor_content_settings_registry.h"

#include <algorithm>

#include "framework/editions/customization_pre_build_settings.h"
#include "framework/tasks/tes_tasks.h"

namespace Vorn::Customization {

using Registry = VendorContentSettingsRegistry;

MIRRORLING_REGISTER(VendorContentSettingsRegistry);

void VendorContentSettings::Describe(Type<VendorContentSettings>& type) {
    type.Field("vendorId", &VendorContentSettings::vendorId).Field("isActive", &VendorContentSettings::isActive);
    type.Field("horizontal", &VendorContentSettings::horizontal);
}

void ContentSettings::Describe(Type<ContentSettings>& type) {
    type.Field("id", &ContentSettings::id).Field("vendors", &ContentSettings::vendors);
}

std::optional<VendorContentSettings> ContentSettings::GetContent(const std::optional<std::string>& vendor) const {
    using namespace CustomizationPreBuildSettings;
    const std::string plain = vendor.value_or(DefaultVendor());
    for (const std::string& wanted : {plain + VersionAppend(), plain, DefaultVendor() + '-' + AppVersion()}) {
        const auto found = std::ranges::find(vendors, wanted, &VendorContentSettings::vendorId);
        if (found != vendors.end()) return *found;
    }
    return std::nullopt;
}

void Registry::Describe(Type<Registry>& type) {
    type.Field("UI", &Registry::UI).Field("actions", &Registry::actions).Field("experiences", &Registry::experiences);
}

Registry::Answer Registry::GetUISettings(std::optional<std::string> vendor, std::string contentId) {
    return Find(&UI, std::move(vendor), std::move(contentId));
}

Registry::Answer Registry::GetActionSettings(std::optional<std::string> vendor, std::string contentId) {
    return Find(&actions, std::move(vendor), std::move(contentId));
}

Registry::Answer Registry::GetExperienceSettings(std::optional<std::string> vendor, std::string contentId) {
    return Find(&experiences, std::move(vendor), std::move(contentId));
}

Registry::Answer Registry::Find(const std::vector<ContentSettings>* list, std::optional<std::string> vendor,
                                std::string contentId) {
    co_await TesTasks::WaitWhile([this] { return !_refreshed; });
    const auto content = std::ranges::find(*list, contentId, &ContentSettings::id);
    co_return content == list->end() ? std::nullopt : content->GetContent(vendor);
}

}  // namespace Vorn::Customization
