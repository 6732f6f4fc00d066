#pragma once

#include <string_view>

#include "engine/animation/motion.h"

namespace Mirrorling {

/// Reads the text of a `.clip` file (docs/animation.md). Throws std::runtime_error with `file` and the line.
Score ParseScore(std::string_view text, std::string_view file);

}  // namespace Mirrorling
