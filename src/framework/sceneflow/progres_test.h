#pragma once

#include "engine/scene/scene_component.h"
#include "framework/sceneflow/scene_action_group.h"

namespace Tessaro::Screenplay {

/// A debugging aid that logs a scene group's loading progress.
class progresTest final : public SceneComponent {
public:
    static void Describe(Type<progresTest>& type);

private:
    void OnStart() override;

    Ref<ISceneActionGroup> group;
};

}  // namespace Tessaro::Screenplay
