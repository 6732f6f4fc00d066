#pragma once

#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"

namespace Mirrorling {

/// Sets the app's frame rate, at start and again after every pause.
class GraphicsConfigurator final : public SceneComponent {
public:
    static void Describe(Type<GraphicsConfigurator>& type);

    void SetTargetFPS();

private:
    void OnStart() override;
    void OnAppPause(bool paused) override;

    int _targetFPS = 60;
    EngineEvent<> onConfigurateDone;
};

}  // namespace Mirrorling
