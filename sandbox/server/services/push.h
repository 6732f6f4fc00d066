#pragma once

#include "world.h"

namespace Sandbox {

/// Leaves a message for every device that is bound to the account.
void Push(World& world, const std::string& accountId, const PushMessage& message);

}  // namespace Sandbox
