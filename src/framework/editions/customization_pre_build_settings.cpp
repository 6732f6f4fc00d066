#include "framework/editions/customization_pre_build_settings.h"

#include "core/app_run.h"
#include "framework/config/static_text.h"

namespace Mirrorling::CustomizationPreBuildSettings {
namespace {

constexpr const char* kBuildEdition = "pro";

struct CurrentEdition {
    std::string name = kBuildEdition;
};

const StaticText kPlaceholders[] = {
    {"CustomizationPreBuildSettings", "DefaultVendor", DefaultVendor},
    {"CustomizationPreBuildSettings", "AppVersion", AppVersion},
    {"CustomizationPreBuildSettings", "VersionPrefix", VersionPrefix},
};

}  // namespace

std::string DefaultVendor() {
    return "vorn";
}
std::string AppVersion() {
    return AppState<CurrentEdition>().name;
}
void SetAppVersion(std::string edition) {
    AppState<CurrentEdition>().name = std::move(edition);
}
std::string VersionPrefix() {
    return std::string(kBuildEdition) + '_';
}
std::string VersionAppend() {
    return AppVersion() == "pro" ? "-pro" : "";
}

}  // namespace Mirrorling::CustomizationPreBuildSettings
