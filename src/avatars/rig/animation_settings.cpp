/*
 * Registers the catalogue and its entries, and binds an entry's fields to their names.
 */
#include "avatars/rig/animation_settings.h"

#include "engine/render/texture.h"

namespace Mirrorling {

MIRRORLING_REGISTER(AnimationSettings);
MIRRORLING_REGISTER(AnimationSettingsRegistry);

// Clip isn't described because it is filled at run time: AnimationSystem stores the loaded clip or
// its default idle there.
void AnimationSettings::Describe(Type<AnimationSettings>& type) {
    type.Field("id", &AnimationSettings::id).Field("type", &AnimationSettings::type);
    type.Field("icon", &AnimationSettings::icon);
    type.Field("engTitle", &AnimationSettings::engTitle).Field("rusTitle", &AnimationSettings::rusTitle);
    type.Field("animReference", &AnimationSettings::animReference);
    type.Field("applyRootMotion", &AnimationSettings::applyRootMotion);
}

}  // namespace Mirrorling
