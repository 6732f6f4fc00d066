#pragma once

#include "avatars/avatar_events.h"
#include "engine/scene/engine_event.h"

namespace Mirrorling {

/// Lets content tell that the selected avatar's model couldn't be loaded, as a screen that shows only the avatar must:
/// without it, its stage stays empty. It tells of a failure that came before it started too.
class AvatarLoadNotice final : public SceneComponent {
public:
    static void Describe(Type<AvatarLoadNotice>& type);

private:
    void OnStart() override;

    void OnSelected(const Ref<Transform>& avatar);
    void OnLoaded(const Ref<Transform>& avatar);
    void OnFailed(const Ref<Transform>& avatar);
    bool IsSelected(const Ref<Transform>& avatar) const;

    Ref<AvatarTransformSelectEvent> avatarTransformSelected;
    Ref<AvatarTransformLoadEvent> avatarLoaded;
    /// The selected avatar's model failed to load.
    EngineEvent<> onFailed;
    /// Another avatar is selected, or the selected one has its model.
    EngineEvent<> onCleared;
};

}  // namespace Mirrorling
