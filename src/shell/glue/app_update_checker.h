#pragma once

#include "engine/scene/scene_component.h"
#include "framework/sceneflow/screenplay_director.h"

namespace Mirrorling {

/// Opens the update screen when the app is older than the remote configuration allows.
class AppUpdateChecker final : public SceneComponent {
public:
    static void Describe(Type<AppUpdateChecker>& type);

private:
    void OnCreate() override { Check(); }
    Routine<> Check();

    Ref<ScreenplayDirector> _screenplayDirector;
};

}  // namespace Mirrorling
