#pragma once

#include <map>
#include <string>

#include "engine/audio/sound.h"

namespace Mirrorling {

/// The head scan's tick and both sets of voice prompts, by file name. Needs espeak-ng.
std::map<std::string, Sound> MakeScanSounds();

}  // namespace Mirrorling
