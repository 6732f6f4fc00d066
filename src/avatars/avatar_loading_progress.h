#pragma once

#include "avatars/avatar_events.h"
#include "engine/ui/label.h"

namespace Mirrorling {

/// Says that avatars are being looked for until there is one, and later shows how far each model has loaded. It sits on
/// a graphic with a `TesAnimator`; the first label below it takes the message.
class AvatarLoadingProgress final : public SceneComponent {
public:
    static void Describe(Type<AvatarLoadingProgress>& type);

private:
    void OnStart() override;
    void OnFirstAvatar();
    void ShowProgress(float progress);

    Ref<AvatarConfigurationCreatedEvent> avatarCreated;
    Ref<FloatObjectEvent> avatarLoading;
    Ref<Label> _progress;
    Ref<Label> _message;
};

}  // namespace Mirrorling
