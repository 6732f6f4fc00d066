#pragma once

#include <map>
#include <string>

#include "platform/image/bitmap.h"

namespace Mirrorling {

/// The face outline and the five parts of the body silhouette, by file name. All are white, to be tinted. The parts
/// share one canvas, so they line up when laid over each other.
std::map<std::string, Bitmap> DrawScanOutlines();

}  // namespace Mirrorling
