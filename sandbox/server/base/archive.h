#pragma once

#include "base/files.h"

namespace Sandbox {

/// The bytes of one entry; nothing when the zip or the entry is missing, damaged or unreasonably large.
std::optional<std::string> ReadZipEntry(const Path& zip, const std::string& name);

}  // namespace Sandbox
