#include "framework/editions/actions_content.h"

#include "platform/preferences/preferences.h"

namespace Vorn::Customization {

MIRRORLING_REGISTER(ActionsContent);

void ActionsContent::Describe(Type<ActionsContent>& type) {
    type.Field("id", &ActionsContent::id).Field("contentVendorSettings", &ActionsContent::contentVendorSettings);
    type.Field("checkOnStart", &ActionsContent::checkOnStart);
    type.Field("delay", &ActionsContent::delay).Field("delayMs", &ActionsContent::delayMs);
    type.Field("trigger", &ActionsContent::trigger).Field("trigger2", &ActionsContent::trigger2);
    type.Field("triggerOnce", &ActionsContent::triggerOnce).Field("skipFirst", &ActionsContent::skipFirst);
    type.Field("vendorChangedEvent", &ActionsContent::vendorChangedEvent).Field("onActive", &ActionsContent::onActive);
}

void ActionsContent::OnStart() {
    if (triggerOnce) _executed = Preferences::Current().GetInt(id) != 0;
    if (trigger) trigger->OnEvent.Add(this, &ActionsContent::Check);
    if (trigger2) trigger2->OnSecondaryEvent.Add(this, &ActionsContent::Check);
    if (checkOnStart || (trigger && trigger->Last())) CheckAtStart();
}

Routine<> ActionsContent::CheckAtStart() {
    if (delay) co_await Delay(delayMs / 1000.0);
    co_await Check();
}

Routine<> ActionsContent::Check() {
    if (_count++ < skipFirst || IsSpent()) co_return;
    const auto settings = co_await contentVendorSettings->GetActionSettings(vendorChangedEvent->Last(), id);
    // Another check may have run the action while this one waited for the settings.
    if (!settings || !settings->isActive || IsSpent()) co_return;
    _executed = true;
    onActive.Invoke();
    if (triggerOnce) Preferences::Current().SetInt(id, 1);
}

}  // namespace Vorn::Customization
