#include "framework/events/rec_events_base.h"

#include <stdexcept>

namespace Vorn::Recorder {

MIRRORLING_REGISTER(RecEventsBase);

void RecEventsBase::Describe(Type<RecEventsBase>& type) {
    type.Method("StartRecord", &RecEventsBase::StartRecord).Method("StopRecord", &RecEventsBase::StopRecord);
    type.Method("Screenshot", &RecEventsBase::Screenshot).Method("Clear", &RecEventsBase::Clear);
    type.Method("Replay", &RecEventsBase::Replay).Method("ReplayEnd", &RecEventsBase::ReplayEnd);
    type.Method("PrevScreenshot", &RecEventsBase::PrevScreenshot);
    type.Method("PrevScreenshotEnd", &RecEventsBase::PrevScreenshotEnd);
}

Task<std::string> RecEventsBase::StopRecord() {
    const std::optional<Task<std::string>> stopping = OnStopRecord();
    if (!stopping) throw std::logic_error("No recorder answers " + Name());
    co_return co_await *stopping;
}

void RecEventsBase::Clear() {
    OnStartRecord.Clear();
    OnStopRecord.Clear();
}

}  // namespace Vorn::Recorder
