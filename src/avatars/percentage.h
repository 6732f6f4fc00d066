#pragma once

#include <string>

namespace Mirrorling {

/// Rounded down, so that "100%" means done.
inline std::string Percentage(float fraction) {
    return std::to_string(static_cast<int>(fraction * 100)) + "%";
}

}  // namespace Mirrorling
