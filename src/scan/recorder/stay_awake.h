#pragma once

#include "core/app_run.h"
#include "platform/window/window.h"

namespace Vorn::Recorder {

/// Keeps the screen from sleeping during a scan, or hands that back to the system's setting.
inline void StayAwake(bool awake) {
    if (Window* window = FindService<Window>()) window->SetKeepAwake(awake);
}

}  // namespace Vorn::Recorder
