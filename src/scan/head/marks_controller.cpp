/*
 * Colours and enlarges a sweep's marks as its segments are reached, moves the sliders, and plays a
 * tick whose pitch climbs from mark to mark. Restart, which OnStart also runs, undoes the marks
 * and the pitch. The haptic tick is a separate component that listens to the event hub itself.
 */
#include "scan/head/marks_controller.h"

#include "core/app_run.h"
#include "engine/ui/ui_rect.h"
#include "platform/device/haptics.h"

namespace Vorn::FaceAssistance {
namespace {

constexpr float kReachedHeightFactor = 2;
constexpr float kAudioStartPitch = 0.8f;
constexpr float kPitchStep = 0.05f;

}  // namespace

MIRRORLING_REGISTER(MarksController);
MIRRORLING_REGISTER(VibrateSegments);

void Marks::Describe(Type<Marks>& type) {
    type.Field("marksOne", &Marks::marksOne)
        .Field("marksTwo", &Marks::marksTwo)
        .Field("startHeight", &Marks::startHeight);
}

void Marks::SetColor(int index, Color color) const {
    // Both rows need an entry for every segment, because at() throws for an index outside a row.
    for (const auto* row : {&marksOne, &marksTwo}) row->at(index)->SetColor(color);
}

void Marks::MultSize(int index, float factor) const {
    // The factor applies to the first row's present height, so repeated calls compound: 20 becomes
    // 40, then 80. FullReset therefore goes back to the stored startHeight instead of dividing.
    SetSize(index, marksOne.at(index)->GetRect().Height() * factor);
}

void Marks::SetSize(int index, float height) const {
    for (const auto* row : {&marksOne, &marksTwo}) row->at(index)->GetRect().SetHeight(height);
}

void Marks::CheckMark(int index, Color color) const {
    SetColor(index, color);
    MultSize(index, kReachedHeightFactor);
}

void Marks::FullReset() const {
    for (int index = 0; index < std::ssize(marksOne); ++index) {
        SetColor(index, Color::White());
        SetSize(index, float(startHeight));
    }
}

void MarksController::Describe(Type<MarksController>& type) {
    type.Field("horizontalMarks", &MarksController::_horizontalMarks)
        .Field("verticalMarks", &MarksController::_verticalMarks)
        .Field("horSlider", &MarksController::_horSlider)
        .Field("vertSlider", &MarksController::_vertSlider)
        .Field("purple", &MarksController::_purple)
        .Field("horLine", &MarksController::_horLine)
        .Field("horSegments", &MarksController::_horSegments)
        .Field("verLine", &MarksController::_verLine)
        .Field("verSegments", &MarksController::_verSegments)
        .Field("audioSource", &MarksController::_audioSource);
}

void MarksController::ActivateHor(bool active) {
    _horLine->SetActive(active);
    _horSegments->SetActive(active);
}

void MarksController::ActivateVer(bool active) {
    _verLine->SetActive(active);
    _verSegments->SetActive(active);
}

void MarksController::Check(const Marks& marks, int segment) {
    marks.CheckMark(segment, _purple);
    // Raised before playing, so the first tick after a restart sounds at 0.85 and the second at
    // 0.9.
    _audioSource->SetPitch(_audioSource->Pitch() + kPitchStep);
    _audioSource->Play();
}

void MarksController::HorDone() {
    // The next sweep's ticks climb from the start again; the marks already reached keep their
    // look.
    _audioSource->SetPitch(kAudioStartPitch);
    ActivateHor(false);
}

void MarksController::Restart() {
    _audioSource->SetPitch(kAudioStartPitch);
    _horizontalMarks.FullReset();
    _verticalMarks.FullReset();
}

void VibrateSegments::Describe(Type<VibrateSegments>& type) {
    type.Field("events", &VibrateSegments::_events);
}

void VibrateSegments::OnStart() {
    _events->OnHorizontal.Add(this, &VibrateSegments::Tick);
    _events->OnVertical.Add(this, &VibrateSegments::Tick);
}

void VibrateSegments::Tick() {
    Service<Haptics>().SelectionTick();
}

}  // namespace Vorn::FaceAssistance
