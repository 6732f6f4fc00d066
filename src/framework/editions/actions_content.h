#pragma once

#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"
#include "framework/editions/vendor_content_settings_registry.h"
#include "framework/events/channels.h"

namespace Vorn::Customization {

/// Runs an action, at start or on a trigger, when the vendor's setting for `id` is active.
class ActionsContent final : public SceneComponent {
public:
    static void Describe(Type<ActionsContent>& type);

private:
    void OnStart() override;
    Routine<> CheckAtStart();
    Routine<> Check();
    bool IsSpent() const { return triggerOnce && _executed; }

    std::string id;  // also the preference that remembers a one-shot action
    Ref<VendorContentSettingsRegistry> contentVendorSettings;
    bool checkOnStart = false;
    bool delay = false;
    int delayMs = 500;
    Ref<StringObjectEvent> trigger;
    Ref<StringTwoStateEvent> trigger2;  // its secondary
    bool triggerOnce = false;
    int skipFirst = 0;
    Ref<StringObjectEvent> vendorChangedEvent;
    EngineEvent<> onActive;

    int _count = 0;
    bool _executed = false;
};

}  // namespace Vorn::Customization
