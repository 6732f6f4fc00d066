/*
 * Reselects the remembered avatar in steps that each arm the next: a check at start, a wait for a
 * configuration with the remembered id, then a wait for a model. Both waits are callbacks on
 * created events that remove themselves once served. `_config` carries the configuration from the
 * first wait to the second, whose event delivers just the asset.
 */
#include "avatars/selection/last_avatars_state_restore.h"

#include "avatars/loading/gltf_custom_asset.h"
#include "backend/avatars/avatar_configuration.h"

namespace Mirrorling {

MIRRORLING_REGISTER(LastAvatarsStateRestore);

void LastAvatarsStateRestore::Describe(Type<LastAvatarsStateRestore>& type) {
    type.Field("avatarConfigCreatedEvent", &LastAvatarsStateRestore::avatarConfigCreatedEvent);
    type.Field("avatarGltfCreatedEvent", &LastAvatarsStateRestore::avatarGltfCreatedEvent);
    type.Field("avatarConfigSelect", &LastAvatarsStateRestore::avatarConfigSelect);
    type.Field("avatarTransformSelect", &LastAvatarsStateRestore::avatarTransformSelect);
    type.Field("avatarGltfSelect", &LastAvatarsStateRestore::avatarGltfSelect);
}

void LastAvatarsStateRestore::OnStart() {
    const AvatarConfiguration* remembered = avatarConfigSelect->LastPrimary();
    // With nothing remembered, or one configuration as both last primary and last secondary, no
    // callback is added and the component stays idle.
    if (!remembered || remembered == avatarConfigSelect->LastSecondary()) return;
    avatarConfigCreatedEvent->OnPrimaryEvent.Add(this, &LastAvatarsStateRestore::ConfigurationCheck);
}

void LastAvatarsStateRestore::ConfigurationCheck(Ref<AvatarConfiguration> config) {
    const AvatarConfiguration* remembered = avatarConfigSelect->LastPrimary();
    if (!remembered || remembered->id != config->id) return;
    avatarConfigCreatedEvent->OnPrimaryEvent.RemoveAll(this);
    _config = config;
    // Subscribing only after the match leaves out models announced earlier; the next one announced
    // is taken as this configuration's.
    avatarGltfCreatedEvent->OnPrimaryEvent.Add(this, &LastAvatarsStateRestore::Select);
}

void LastAvatarsStateRestore::Select(Ref<GltfCustomAsset> asset) {
    avatarGltfCreatedEvent->OnPrimaryEvent.RemoveAll(this);
    avatarConfigSelect->InvokePrimary(_config);
    avatarTransformSelect->InvokePrimary(&asset->GetTransform());
    avatarGltfSelect->InvokePrimary(asset);
}

}  // namespace Mirrorling
