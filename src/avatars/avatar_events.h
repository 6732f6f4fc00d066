#pragma once

#include "avatars/namespaces.h"
#include "backend/channels.h"
#include "framework/events/channels.h"

/// An avatar is known by three objects that travel on parallel channels, always in the same order and back to back:
/// its configuration, the transform of its object, and its model asset.
namespace Vorn::Avatars::Events {

/// Primary: an avatar object was created. Secondary: its avatar was deleted.
class AvatarConfigurationCreatedEvent : public TwoStateEvents<Ref<AvatarConfiguration>> {};
class AvatarTransformCreatedEvent : public TransformTwoStateEvent {};

/// Also keeps the importers of the announced assets by model URL for the app run, so that a model is imported once.
class AvatarGltfCreatedEvent : public TwoStateEvents<Ref<GltfCustomAsset>> {
public:
    AvatarGltfCreatedEvent();

    /// The first importer that was announced for the URL, or none.
    static Ref<AvatarGltfImport> GetFromCache(const std::string& url);
};

/// Primary: selected. Secondary: deselected. Deselecting the current selection leaves `LastPrimary` empty.
class AvatarConfigurationSelectEvent : public TwoStateEvents<Ref<AvatarConfiguration>> {
public:
    AvatarConfigurationSelectEvent();
};
class AvatarTransformSelectEvent : public TwoStateEvents<Ref<Transform>> {};
class AvatarGltfSelectEvent : public TwoStateEvents<Ref<GltfCustomAsset>> {};

/// Primary: the model now stands under the avatar object. Secondary: it could not be loaded.
class AvatarTransformLoadEvent : public TwoStateEvents<Ref<Transform>> {};
/// Primary: shown. Secondary: hidden.
class AvatarTransformApplyEvent : public TwoStateEvents<Ref<Transform>> {};

class PoolCreateTransformEvent : public TransformComponentEvent {};

}  // namespace Vorn::Avatars::Events

namespace Mirrorling {

/// Has the avatar list redraw at once and select that avatar, or its first one.
class AllAvatarsLoadedEvent : public ObjectEvent<Ref<AvatarConfiguration>> {};

}  // namespace Mirrorling
