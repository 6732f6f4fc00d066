#pragma once

#include <string>

namespace Mirrorling {

/// Packs the files below `folder` into a deflated archive, under names relative to the folder. Links are left out.
/// An archive already at `zipPath` is replaced only once the new one is complete. Blocks, and may run on any thread.
/// Throws `std::runtime_error` when there is nothing to pack or the archive cannot be written.
void ZipFolder(const std::string& folder, const std::string& zipPath);

}  // namespace Mirrorling
