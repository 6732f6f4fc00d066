#pragma once

#include "avatars/avatar_events.h"
#include "core/task.h"

namespace Mirrorling {

/// Keeps one avatar selected. It deselects and hides the previous one whenever another is selected, and shows the new
/// one as soon as it has a model.
class AvatarSelector final : public SceneComponent {
public:
    static void Describe(Type<AvatarSelector>& type);

private:
    void OnStart() override;

    void AddAvatar(Ref<Transform> avatar);
    void CallOnDeselectConfig(Ref<AvatarConfiguration> config);
    void CallOnDeselectGltf();
    void CallOnDeselectTransform();
    void SelectConfig(Ref<AvatarConfiguration> config) { _currentConfig = std::move(config); }
    void SelectGltf(Ref<GltfCustomAsset> asset) { _currentGltf = std::move(asset); }
    Routine<> Select(Ref<Transform> avatar);
    void Deselect(Ref<Transform> avatar);
    Routine<> SetUpAvatarAfterLoad(Ref<Transform> avatar);
    void LoadingFailed(Ref<Transform> avatar);
    void Show(Transform& avatar);

    Ref<AvatarConfigurationSelectEvent> avatarConfigSelected;
    Ref<AvatarTransformSelectEvent> avatarTransformSelected;
    Ref<AvatarGltfSelectEvent> avatarGltfSelected;
    Ref<AvatarTransformApplyEvent> avatarApply;
    Ref<AvatarTransformCreatedEvent> avatarCreated;
    Ref<AvatarTransformLoadEvent> avatarLoaded;

    Ref<AvatarConfiguration> _currentConfig;
    Ref<Transform> _current;
    Ref<GltfCustomAsset> _currentGltf;
};

}  // namespace Mirrorling
