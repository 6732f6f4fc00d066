#pragma once

#include "core/task.h"
#include "engine/scene/engine_event.h"
#include "engine/ui/label.h"

namespace Mirrorling {

/// Names the version that the user must update to, and leads to the store.
class AppUpdateScreen final : public SceneComponent {
public:
    static void Describe(Type<AppUpdateScreen>& type);

    void GoToStore();

private:
    void OnStart() override { ShowVersion(); }
    Routine<> ShowVersion();

    Ref<Label> _versionLabel;
    EngineEvent<> onNoStore;
};

}  // namespace Mirrorling
