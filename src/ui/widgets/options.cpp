/*
 * Links buttons to named options through two-state channels. A click reports the channel's last
 * primary value as secondary and then sends its own as primary; the executer listens to the
 * primary side and runs the matching actions. Since a channel remembers its last values, an
 * executer that starts late can catch up.
 */
#include "ui/widgets/options.h"

#include "core/log.h"

namespace Mirrorling {

MIRRORLING_REGISTER(ButtonEventHandler);
MIRRORLING_REGISTER(ButtonInvokeClick);
MIRRORLING_REGISTER(TwoStateStringExecuter);

void ButtonEventHandler::Describe(Type<ButtonEventHandler>& type) {
    type.Field("pass", &ButtonEventHandler::pass).Field("twoStateEvents", &ButtonEventHandler::twoStateEvents);
    type.Field("pressAtStart", &ButtonEventHandler::pressAtStart);
}

void ButtonEventHandler::OnStart() {
    for (const Ref<StringTwoStateEvent>& channel : twoStateEvents) {
        // The lambda holds its own reference to the channel, and one click goes through all
        // channels in list order.
        GetComponent<Button>()->onClick.Add(this, [this, channel] { Select(*channel); });
        // Goes straight to the channel, so other listeners of the button's click don't hear it.
        if (pressAtStart) Select(*channel);
    }
}

void ButtonEventHandler::OnDestroy() {
    if (Button* button = GetComponent<Button>()) button->onClick.Clear();
}

// The old option is deselected first, while LastPrimary still names it.
void ButtonEventHandler::Select(StringTwoStateEvent& channel) const {
    if (channel.LastPrimary()) {
        channel.InvokeSecondary(*channel.LastPrimary());
    } else {
        channel.OnSecondaryEvent.RaiseAbsent();
    }
    channel.InvokePrimary(pass);
}

void ButtonInvokeClick::Describe(Type<ButtonInvokeClick>& type) {
    type.Field("button", &ButtonInvokeClick::button).Method("InvokeClick", &ButtonInvokeClick::InvokeClick);
}

void ButtonInvokeClick::OnStart() {
    if (!button) Log::Error("There is no attached Events. Please check ButtonInvokeClick");
}

void ButtonInvokeClick::InvokeClick() {
    if (button) button->onClick.Invoke();
}

void TwoStateStringExecuter::OnOptionSelected::Describe(Type<OnOptionSelected>& type) {
    type.Field("optionName", &OnOptionSelected::optionName).Field("delay", &OnOptionSelected::delay);
    type.Field("OnSelect", &OnOptionSelected::OnSelect);
}

void TwoStateStringExecuter::Describe(Type<TwoStateStringExecuter>& type) {
    using Self = TwoStateStringExecuter;
    type.Field("mainMenuButtonsEvent", &Self::mainMenuButtonsEvent).Field("callbacks", &Self::callbacks);
    type.Method("Execute", &Self::Execute);
}

void TwoStateStringExecuter::OnStart() {
    if (!mainMenuButtonsEvent) return;
    mainMenuButtonsEvent->OnPrimaryEvent.Add(this, &TwoStateStringExecuter::Execute);
    const std::optional<std::string>& selected = mainMenuButtonsEvent->LastPrimary();
    // With "map" as last primary and "shop" as last secondary, "map" still counts as selected and
    // runs; if both are "map", it was deselected and nothing runs.
    if (selected && selected != mainMenuButtonsEvent->LastSecondary()) Execute(*selected);
}

// Entries that share a name all run. The name is taken by value, so an action that selects another
// option doesn't change what the loop compares with.
void TwoStateStringExecuter::Execute(std::string optionName) {
    for (const OnOptionSelected& entry : callbacks) {
        if (entry.optionName == optionName) Run(entry);
    }
}

// The entry is a copy because the coroutine can outlive the caller's loop while it waits. A delay
// of 0 or less raises the event without waiting.
Routine<> TwoStateStringExecuter::Run(OnOptionSelected entry) {
    if (entry.delay > 0) co_await WaitFrames(entry.delay);
    entry.OnSelect.Invoke();
}

}  // namespace Mirrorling
