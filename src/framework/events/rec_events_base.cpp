/*
 * Passes a recorder's commands on to the hub's subscriber lists. A stop hands back the task of the
 * handler that answers, while a replay or preview first has to match a path registered through
 * `AddMadeFile`.
 */
#include "framework/events/rec_events_base.h"

#include <stdexcept>

#include "core/log.h"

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
    // All stop handlers have run by now. The result is empty when none was added with `Answer`,
    // since those added with `Observe` leave it alone.
    if (!stopping) throw std::logic_error("No recorder answers " + Name());
    co_return co_await *stopping;
}

void RecEventsBase::Replay(std::string path) {
    // Paths are compared as exact text, so another spelling of the same file is refused.
    if (!IsMadeFile(path)) return Log::Error("{} replays only what its recorders made", Name());
    OnReplay(path);
}

void RecEventsBase::PrevScreenshot(std::string path) {
    if (!IsMadeFile(path)) return Log::Error("{} previews only what its recorders made", Name());
    OnPrevScreenshot(path);
}

// The made files are kept, so earlier recordings can still be replayed afterwards.
void RecEventsBase::Clear() {
    OnStartRecord.Clear();
    OnStopRecord.Clear();
}

}  // namespace Vorn::Recorder
