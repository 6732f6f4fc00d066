#pragma once

#include <string>

/// Where the content server is. Configuration URLs can name these values.
namespace Mirrorling::PreBuildSettings {

/// The setting "content.host".
std::string CDNDomainName();
std::string EnvironmentVariable();
std::string LocalPath();
/// Without a trailing slash.
std::string RemotePath();
std::string ContentBundleVersion();

/// Of the app's own downloadable content; empty when no host is set.
std::string MainCatalogUrl();

}  // namespace Mirrorling::PreBuildSettings
