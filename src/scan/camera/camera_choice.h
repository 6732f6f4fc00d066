#pragma once

#include "platform/camera/cameras.h"

namespace Mirrorling {

/// The cameras that the setting "camera.source" names. Without it: the webcams when `mayUseWebcam` and there is one,
/// and otherwise the sample camera.
std::unique_ptr<Cameras> ChooseCameras(bool mayUseWebcam);

}  // namespace Mirrorling
