/*
 * Follows the avatar's channel and, for each avatar, puts a clone of its material on the listed
 * renderers. An avatar without a renderer or material is logged and leaves them as they are.
 */
#include "experiences/duplication/avatar_material_dublicator.h"

#include "core/log.h"

namespace Vorn::Experiences {

MIRRORLING_REGISTER(AvatarMaterialDublicator);

void AvatarMaterialDublicator::Describe(Type<AvatarMaterialDublicator>& type) {
    type.Field("animatorEventReference", &AvatarMaterialDublicator::animatorEventReference);
    type.Field("_renderers", &AvatarMaterialDublicator::_renderers);
}

Routine<> AvatarMaterialDublicator::FollowAvatar() {
    const Ref<AnimatorChannel> channel = co_await animatorEventReference.Load<AnimatorChannel>();
    channel->OnEvent.Add(this, &AvatarMaterialDublicator::SetMaterials);
    // An avatar announced before the subscription would otherwise be missed.
    if (channel->Last()) SetMaterials(channel->Last());
}

void AvatarMaterialDublicator::SetMaterials(Ref<Animator> avatar) {
    const Ref<Renderer> source = avatar ? avatar->GetObject().GetComponentInChildren<Renderer>() : nullptr;
    if (!source || !source->SharedMaterial()) return Log::Message("There is no renderer");
    // Cloned once, outside the loop, so the listed renderers share it and the avatar keeps its own
    // material.
    const Ref<Material> copy = Clone(*source->SharedMaterial());
    for (const Ref<Renderer>& renderer : _renderers) renderer->SetSharedMaterial(copy);
}

}  // namespace Vorn::Experiences
