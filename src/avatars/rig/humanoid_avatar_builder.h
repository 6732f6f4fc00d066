#pragma once

#include "engine/scene/scene_component.h"

namespace Pelkin {

/// Gives the animator beside it a humanoid rig when its object first becomes active, and then removes itself.
class HumanoidAvatarBuilder final : public Mirrorling::SceneComponent {
private:
    void OnCreate() override;
};

}  // namespace Pelkin
