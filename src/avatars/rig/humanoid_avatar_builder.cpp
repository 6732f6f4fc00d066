#include "avatars/rig/humanoid_avatar_builder.h"

#include "avatars/rig/avatar_utils.h"
#include "engine/animation/animator.h"
#include "engine/animation/humanoid_avatar.h"
#include "engine/scene/scene_object.h"

namespace Pelkin {

MIRRORLING_REGISTER(HumanoidAvatarBuilder);

void HumanoidAvatarBuilder::OnCreate() {
    Destroy(this);
    const Ref<Animator> animator = GetComponent<Animator>();
    // A copy made before the builder was gone has its rig already, and may have left its rest pose.
    if (animator->Avatar()) return;

    const Ref<HumanoidAvatar> avatar = Create<HumanoidAvatar>(AvatarUtils::CreateHumanDescription(GetObject()));
    avatar->SetName(Name());
    animator->SetAvatar(avatar);
}

}  // namespace Pelkin
