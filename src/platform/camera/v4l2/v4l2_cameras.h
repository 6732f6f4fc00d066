#pragma once

#include "platform/camera/cameras.h"

namespace Mirrorling {

/// The machine's webcams, which all count as front cameras. Permission is the right to open their device files.
class V4l2Cameras final : public Cameras {
public:
    /// Whether there is a webcam that this user may open.
    static bool AnyUsable();

    Task<bool> RequestPermission() override;
    std::vector<std::shared_ptr<CameraDevice>> Devices() override;
};

}  // namespace Mirrorling
