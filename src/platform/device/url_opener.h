#pragma once

#include <string>

namespace Mirrorling {

/// Hands things over to other apps.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    /// False when nothing could open the URL.
    virtual bool Open(const std::string& url) = 0;
    /// Shows the system's page of permissions for this app. False where there is none.
    virtual bool OpenAppSettings() = 0;
};

}  // namespace Mirrorling
