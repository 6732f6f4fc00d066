#pragma once

#include "avatars/avatar_events.h"
#include "backend/channels.h"

namespace Mirrorling {

inline constexpr std::string_view kEmbeddedAvatarId = "f2b0fc32-7ec3-4200-bad1-fb03deff1a76";

/// One of the embedded avatar's files on the content network, for the export.
class SelfFabricatedAvatarUrls final : public FileSet {
public:
    explicit SelfFabricatedAvatarUrls(std::string url) : FileSet(std::move(url), {}) {}
};

/// Makes an avatar of a scene object whose model ships with the app.
class SelfFabricate final : public SceneComponent {
public:
    static void Describe(Type<SelfFabricate>& type);

    AvatarConfiguration* Config() const { return avatar; }
    /// Enters the avatar among the signed-in user's and announces it. One of another format than the current
    /// configuration's destroys its object instead.
    void Initialize();

private:
    Ref<ServerObjectEvent> server;
    Ref<ServerUserConfigurationObjectEvent> user;
    Ref<AvatarConfiguration> avatar, _currAv;
    Ref<AvatarConfigurationCreatedEvent> avatarConfigurationCreatedEvent;
    Ref<AvatarTransformCreatedEvent> avatarTransformCreatedEvent;
    Ref<AvatarGltfCreatedEvent> avatarGltfCreatedEvent;
};

}  // namespace Mirrorling
