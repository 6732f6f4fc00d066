#pragma once

#include "engine/render/camera.h"
#include "framework/events/channels.h"
#include "framework/events/rec_events_base.h"

namespace Vorn::Recorder {

/// The screen recorder's hub.
class ScreenCaptureEvents final : public RecEventsBase {};

/// Announces the camera that the screen recorder records.
class CameraComponentEvent final : public ComponentEvent<Camera> {};

}  // namespace Vorn::Recorder
