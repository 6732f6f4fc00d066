#pragma once

#include <string>

namespace Mirrorling {

/// Writes a real TensorFlow Lite model with the input [1, side, side, 3] and one output [1, 3]: each channel's mean.
void WriteChannelMeanModel(const std::string& path, int side);

}  // namespace Mirrorling
