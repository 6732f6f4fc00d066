#pragma once

#include "world.h"

namespace Sandbox {

/// The sample people in the served folder; none when they have not been built.
std::vector<std::string> SampleIds(const World& world);

/// A signed URL of the scan's result in a wire format, or of its "preview". Refuses with 404 when the scan is not
/// ready or has no such file.
std::string ResultUrl(const World& world, const Scan& scan, const std::string& format);

/// The sample file behind the object key of such a URL; nothing for other keys.
std::optional<Path> ResultFile(const World& world, const std::string& key);

}  // namespace Sandbox
