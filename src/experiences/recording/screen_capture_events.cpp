/*
 * Registers the screen recorder's hub and its camera channel as types.
 */
#include "experiences/recording/screen_capture_events.h"

namespace Vorn::Recorder {

MIRRORLING_REGISTER(ScreenCaptureEvents);
MIRRORLING_REGISTER(CameraComponentEvent);

}  // namespace Vorn::Recorder
