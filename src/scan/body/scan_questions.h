#pragma once

#include "engine/scene/engine_event.h"
#include "engine/ui/button.h"
#include "scan/done_events.h"
#include "scan/recorder/record_video.h"

/// What is settled before the body scan begins.
namespace Vorn::BodyAssistance {

/// Asks which body model the backend should fit. The buttons stand for "male", "female" and "auto", in that order.
class GenderQuestion final : public SceneComponent {
public:
    static void Describe(Type<GenderQuestion>& type);

    void SelectGender(int index);

private:
    void OnStart() override;

    std::vector<Ref<Button>> _buttons;
    Ref<Recorder::RecordVideo> _recorder;
    Ref<SceneObject> _genderCanvas;
};

/// Reminds the user that the scan is guided by voice. Either button closes it; content wires what else each does.
class CheckVolume final : public SceneComponent {
public:
    static void Describe(Type<CheckVolume>& type);

private:
    void OnStart() override;
    void Close();

    Ref<SceneObject> _volumeScreen;
    Ref<Button> _maxButton, _skipButton;
    EngineEvent<> _onDone;
};

/// A screen that can take the main one's place after a recording. It has no parameters to offer yet, so its button does
/// nothing and no scan opens it.
class ParamsScreen final : public SceneComponent {
public:
    static void Describe(Type<ParamsScreen>& type);

    void Activate(std::string path);

private:
    void Accept() {}

    Ref<Button> _button;
    Ref<BodyAssistantDoneStringObjectEvent> _doneEvent;
    Ref<SceneObject> _canvasParamObj, _canvasMainObj;
    std::string _videoPath;
};

/// Raises its event once a number of things have reported that they are done, and on every report after that.
class Checks final : public SceneComponent {
public:
    static void Describe(Type<Checks>& type);

    void CheckDone();

private:
    int _checksCount = 0;
    EngineEvent<> _onDone;
};

}  // namespace Vorn::BodyAssistance
