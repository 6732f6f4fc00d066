#pragma once

#include <string>

#include "core/callback_list.h"
#include "core/task.h"

namespace Messaging {

/// The app's side of the dynamic-link client.
class DynamicLinkService final : public Mirrorling::Owner {
public:
    /// No link is raised before the frame after it has completed.
    Mirrorling::Routine<> Initialize();
    /// The short form of one of the app's links. A failure fails the task.
    Mirrorling::Task<std::string> CreateDynamicLink(std::string deepLink) const;

    Mirrorling::CallbackList<std::string> OnDeepLinkReceived;

private:
    void OnDynamicLink(const std::string& link) { OnDeepLinkReceived(link); }
};

}  // namespace Messaging
