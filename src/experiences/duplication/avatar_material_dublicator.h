#pragma once

#include "engine/remote/content_reference.h"
#include "engine/render/renderer.h"
#include "experiences/binding/avatar_channel.h"

namespace Vorn::Experiences {

/// Gives renderers of its scene one shared copy of the avatar's first material.
class AvatarMaterialDublicator final : public SceneComponent {
public:
    static void Describe(Type<AvatarMaterialDublicator>& type);

    void SetMaterials(Ref<Animator> avatar);

private:
    void OnCreate() override { FollowAvatar(); }
    Routine<> FollowAvatar();

    ContentReference animatorEventReference;
    std::vector<Ref<Renderer>> _renderers;
};

}  // namespace Vorn::Experiences
