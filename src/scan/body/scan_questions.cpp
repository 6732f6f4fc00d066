/*
 * Connects the buttons on the screens around a body scan to what follows them. The chosen body
 * model goes to the recorder, while the volume screen and the counter raise events whose listeners
 * are wired through the fields bound in Describe. Handlers are added in OnStart, except on the
 * parameter screen, which adds its own when it is activated.
 */
#include "scan/body/scan_questions.h"

#include "engine/scene/scene_object.h"

namespace Vorn::BodyAssistance {

MIRRORLING_REGISTER(GenderQuestion);
MIRRORLING_REGISTER(CheckVolume);
MIRRORLING_REGISTER(ParamsScreen);
MIRRORLING_REGISTER(Checks);

void GenderQuestion::Describe(Type<GenderQuestion>& type) {
    type.Field("buttons", &GenderQuestion::_buttons)
        .Field("recorder", &GenderQuestion::_recorder)
        .Field("genderCanvas", &GenderQuestion::_genderCanvas);
}

void GenderQuestion::OnStart() {
    for (int index = 0; index < std::ssize(_buttons); ++index) {
        // The index is captured by value, because the loop variable is gone by the time a button
        // is clicked.
        _buttons[index]->onClick.Add(this, [this, index] { SelectGender(index); });
    }
}

void GenderQuestion::SelectGender(int index) {
    constexpr const char* kBodyTypes[] = {"male", "female", "auto"};
    // A button past the third sets no body type and leaves the recorder's as it was, but still
    // closes the canvas.
    if (index >= 0 && index < std::ssize(kBodyTypes)) _recorder->SetBodyType(kBodyTypes[index]);
    _genderCanvas->SetActive(false);
}

void CheckVolume::Describe(Type<CheckVolume>& type) {
    type.Field("volumeScreen", &CheckVolume::_volumeScreen)
        .Field("maxButton", &CheckVolume::_maxButton)
        .Field("skipButton", &CheckVolume::_skipButton)
        .Field("onDone", &CheckVolume::_onDone);
}

void CheckVolume::OnStart() {
    _maxButton->onClick.Add(this, &CheckVolume::Close);
    _skipButton->onClick.Add(this, &CheckVolume::Close);
}

void CheckVolume::Close() {
    // The screen is hidden before the event is raised, so a listener that shows it again is not
    // undone.
    _volumeScreen->SetActive(false);
    _onDone();
}

void ParamsScreen::Describe(Type<ParamsScreen>& type) {
    type.Field("button", &ParamsScreen::_button)
        .Field("doneEvent", &ParamsScreen::_doneEvent)
        .Field("canvasParamObj", &ParamsScreen::_canvasParamObj)
        .Field("canvasMainObj", &ParamsScreen::_canvasMainObj);
    type.Method("Activate", &ParamsScreen::Activate);
}

void ParamsScreen::Activate(std::string path) {
    _videoPath = std::move(path);
    _button->onClick.Add(this, &ParamsScreen::Accept);
    _canvasParamObj->SetActive(true);
    _canvasMainObj->SetActive(false);
}

void Checks::Describe(Type<Checks>& type) {
    type.Field("checksCount", &Checks::_checksCount).Field("onDone", &Checks::_onDone);
    type.Method("CheckDone", &Checks::CheckDone);
}

void Checks::CheckDone() {
    // With a count of 2, the first report leaves 1 and is silent, and the second leaves 0 and
    // raises the event. A count left at 0 raises it on the first report.
    if (--_checksCount <= 0) _onDone();
}

}  // namespace Vorn::BodyAssistance
