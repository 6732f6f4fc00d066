#pragma once

#include "core/settings.h"

namespace Messaging::DeepLinkSettings {

/// Of the short links.
inline std::string UrlHost() {
    return Mirrorling::Settings::Current().Text("links.host");
}
inline std::string FullUrl() {
    return "https://" + UrlHost();
}
/// The start of every deep link that the app builds.
inline std::string InnerLinkPrefix() {
    // A combined link is split into links of our own, which must parse even when no host is set.
    return "https://" + Mirrorling::Settings::Current().Text("links.webHost", "mirrorling.invalid");
}
/// The same in both stores.
inline std::string BundleId() {
    return Mirrorling::Settings::Current().Text("links.bundleId");
}
inline std::string IOSBundleId() {
    return BundleId();
}
inline std::string AndroidBundleId() {
    return BundleId();
}
inline std::string AppStoreId() {
    return Mirrorling::Settings::Current().Text("links.appStoreId");
}

}  // namespace Messaging::DeepLinkSettings
