#pragma once

#include <optional>
#include <string>

#include "core/callback_list.h"
#include "core/ordered_map.h"
#include "core/task.h"

namespace Mirrorling {

struct PushMessage {
    std::optional<OrderedMap<std::string, std::string>> data;
    std::string title, body;
};

/// Messages from the backend to this device. Everything is raised on the main thread.
class PushClient {
public:
    virtual ~PushClient() = default;

    /// Messages arrive from the frame after this on.
    virtual Task<> RequestPermission() = 0;
    /// The device's registration token; empty when the service is off or can't be reached.
    virtual Task<std::string> GetToken() = 0;

    CallbackList<std::string> onToken;
    CallbackList<PushMessage> onMessage;
};

}  // namespace Mirrorling
