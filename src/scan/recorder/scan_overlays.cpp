/*
 * Two listeners on the recording hub that drive overlays: a loading cover that goes away when the
 * device starts, and a panel that shows reported problems. Both subscribe in OnCreate, so they
 * hear events from then on.
 */
#include "scan/recorder/scan_overlays.h"

namespace Vorn::BodyAssistance {

MIRRORLING_REGISTER(CanvasLoad);

void CanvasLoad::Describe(Type<CanvasLoad>& type) {
    type.Field("canvasLoad", &CanvasLoad::_canvasLoad)
        .Field("panel", &CanvasLoad::_panel)
        .Field("events", &CanvasLoad::_events);
}

void CanvasLoad::OnCreate() {
    _canvasLoad->SetEnabled(true);
    _panel->SetAlpha(1);
    _events->OnDeviceStart.Add(this, &CanvasLoad::OnDeviceStart);
}

void CanvasLoad::OnDeviceStart() {
    constexpr float kLaterAlpha = 0.9f;
    // Has no visible effect now, as the canvas is turned off next. It counts when the canvas is
    // enabled again.
    _panel->SetAlpha(kLaterAlpha);
    _canvasLoad->SetEnabled(false);
}

}  // namespace Vorn::BodyAssistance

namespace Vorn::Recorder {

MIRRORLING_REGISTER(ScanProblemPanel);

void ScanProblemPanel::Describe(Type<ScanProblemPanel>& type) {
    type.Field("events", &ScanProblemPanel::events)
        .Field("panel", &ScanProblemPanel::panel)
        .Field("message", &ScanProblemPanel::message);
}

void ScanProblemPanel::OnCreate() {
    events->OnProblem.Add(this, &ScanProblemPanel::Show);
}

void ScanProblemPanel::Show(const std::string& problem) {
    // A newer problem replaces the text of the one before.
    message->SetText(problem);
    panel->SetActive(true);
}

}  // namespace Vorn::Recorder
