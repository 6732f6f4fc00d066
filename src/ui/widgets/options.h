#pragma once

#include "core/task.h"
#include "engine/ui/button.h"
#include "framework/events/channels.h"

namespace Mirrorling {

/// On a button: a click deselects the current option of each channel and selects `pass`.
class ButtonEventHandler final : public SceneComponent {
public:
    static void Describe(Type<ButtonEventHandler>& type);

private:
    void OnStart() override;
    void OnDestroy() override;
    void Select(StringTwoStateEvent& channel) const;

    std::string pass;
    std::vector<Ref<StringTwoStateEvent>> twoStateEvents;
    bool pressAtStart = false;
};

/// Lets content click a button.
class ButtonInvokeClick final : public SceneComponent {
public:
    static void Describe(Type<ButtonInvokeClick>& type);

    void InvokeClick();

private:
    void OnStart() override;

    Ref<Button> button;
};

/// Runs the actions of each option that is selected on a channel, and at its start those of one that still is.
class TwoStateStringExecuter final : public SceneComponent {
public:
    struct OnOptionSelected {
        static void Describe(Type<OnOptionSelected>& type);

        std::string optionName;
        int delay = 0;  // frames
        EngineEvent<> OnSelect;
    };

    static void Describe(Type<TwoStateStringExecuter>& type);

    void Execute(std::string optionName);

private:
    void OnStart() override;
    Routine<> Run(OnOptionSelected entry);

    Ref<StringTwoStateEvent> mainMenuButtonsEvent;
    std::vector<OnOptionSelected> callbacks;
};

}  // namespace Mirrorling
