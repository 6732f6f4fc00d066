#pragma once

#include <string>

#include "core/callback_list.h"
#include "core/task.h"

namespace Mirrorling {

/// What a short link leads to, and which app opens it.
struct ShortLinkRequest {
    std::string link;
    std::string domainUriPrefix;
    std::string iosBundleId;
    std::string appStoreId;
    std::string androidPackageName;
};

/// Receives the links with which the app is opened, and makes short ones.
class DynamicLinks {
public:
    virtual ~DynamicLinks() = default;

    /// Links are kept until this is called, and raised from the next frame on.
    virtual void StartReceiving() = 0;
    /// With the shortest path that the service offers. A failure fails the task.
    virtual Task<std::string> CreateShortLink(ShortLinkRequest request) = 0;

    /// On the main thread, and never with a short link.
    CallbackList<std::string> onLinkReceived;
};

}  // namespace Mirrorling
