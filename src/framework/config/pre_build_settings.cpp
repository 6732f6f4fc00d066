#include "framework/config/pre_build_settings.h"

#include "core/settings.h"
#include "framework/config/static_text.h"

namespace Mirrorling::PreBuildSettings {
namespace {

const StaticText kPlaceholders[] = {
    {"PreBuildSettings", "CDNDomainName", CDNDomainName},
    {"PreBuildSettings", "EnvironmentVariable", EnvironmentVariable},
    {"PreBuildSettings", "LocalPath", LocalPath},
    {"PreBuildSettings", "RemotePath", RemotePath},
    {"PreBuildSettings", "ContentBundleVersion", ContentBundleVersion},
};

}  // namespace

std::string CDNDomainName() {
    return Settings::Current().Text("content.host");
}
std::string EnvironmentVariable() {
    return "Prod";
}
std::string LocalPath() {
    return "ServerData/" + EnvironmentVariable();
}
std::string RemotePath() {
    return "https://" + CDNDomainName();
}
std::string ContentBundleVersion() {
    return "0.2.0";
}

std::string MainCatalogUrl() {
    return CDNDomainName().empty() ? "" : RemotePath() + "/Android/catalog_" + ContentBundleVersion() + ".json";
}

}  // namespace Mirrorling::PreBuildSettings
