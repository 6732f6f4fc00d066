#pragma once

#include "framework/events/rec_events_base.h"
#include "platform/camera/cameras.h"

namespace Vorn::Recorder {

enum class BodyPart { Head, Body };

/// The scan recorder's hub.
class DeviceRecEvents final : public RecEventsBase {
public:
    void SetBodyPart(Recorder::BodyPart part) { _bodyPart = part; }
    /// Names the folder in which the part's recording is kept.
    std::string BodyPart() const { return _bodyPart == Recorder::BodyPart::Head ? "head" : "body"; }

    /// Raised in every frame of the app while there is a preview.
    CallbackList<CameraFrame> OnTextureUpdate;
    CallbackList<> OnDeviceStart;
    /// The scan cannot go on. Carries a sentence for the user.
    CallbackList<std::string> OnProblem;

private:
    Recorder::BodyPart _bodyPart = Recorder::BodyPart::Head;
};

}  // namespace Vorn::Recorder
