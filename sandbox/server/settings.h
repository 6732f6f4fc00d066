#pragma once

#include "world.h"

namespace Sandbox {

/// The text of the settings file that points the app at this sandbox (see docs/settings.md).
std::string AppSettings(const World& world, const Path& certificateFile);

}  // namespace Sandbox
