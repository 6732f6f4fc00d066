#pragma once

#include "engine/render/material.h"
#include "engine/scene/scene_component.h"
#include "framework/sceneflow/scene_group_with_pre_and_post_actions.h"

namespace Mirrorling {

/// Writes the loading progress of scene groups to the "_Progress" of a material.
class CircleLoadProgress final : public SceneComponent {
public:
    static void Describe(Type<CircleLoadProgress>& type);

    /// The first report after a full circle only empties it.
    void UpdateProgress(float progress);

private:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Ref<Tessaro::Screenplay::SceneGroupWithPreAndPostActions>> _sceneGroups;
    Ref<Material> _circleMat;
};

}  // namespace Mirrorling
