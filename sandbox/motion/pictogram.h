#pragma once

#include "engine/animation/human_pose.h"
#include "platform/image/bitmap.h"

namespace Mirrorling::Samples {

/// A figure of round strokes in the pose, on a transparent square.
Bitmap DrawPictogram(const Human::Pose& pose);

}  // namespace Mirrorling::Samples
