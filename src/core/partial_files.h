#pragma once

#include <string>

#include "core/namespaces.h"

namespace Mirrorling {

/// A file is written under a name that holds this mark, and gets its own name once it is whole.
inline constexpr const char* kPartialMark = ".partial";

/// Removes what a killed run was writing anywhere below the folder. Never throws.
void RemovePartialFiles(const std::string& folder);

}  // namespace Mirrorling
