#pragma once

#include "core/task.h"
#include "framework/namespaces.h"

/// Waits measured in frames. One that has nothing to wait for is complete before the call returns.
namespace Tessaro::Patterns::TesTasks {

using Mirrorling::WaitFrames;
using Mirrorling::WaitWhile;

}  // namespace Tessaro::Patterns::TesTasks
