#pragma once

#include <string>

namespace Mirrorling::CustomizationPreBuildSettings {

/// The maker's own vendor id.
std::string DefaultVendor();

/// The current edition: the build's, until a stored or linked one takes its place.
std::string AppVersion();
void SetAppVersion(std::string edition);

/// What analytics event names begin with. It follows the build's edition, not the current one.
std::string VersionPrefix();
/// What a vendor id ends with in the current edition.
std::string VersionAppend();

}  // namespace Mirrorling::CustomizationPreBuildSettings
