#pragma once

#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {

class Button;

/// Switches its object off at start.
class DebugEnabler final : public SceneComponent {
    void OnStart() override;
};

/// Fires content actions when a key goes down.
class DebugInvokeByKey final : public SceneComponent {
public:
    static void Describe(Type<DebugInvokeByKey>& type);

    void ClickButton();

private:
    void OnUpdate() override;
    bool KeyWentDown() const;

    EngineEvent<> _event;
    int _key = 'a';  // an ASCII code; Escape is the phone's back key
    Ref<Button> _button;
};

}  // namespace Mirrorling
