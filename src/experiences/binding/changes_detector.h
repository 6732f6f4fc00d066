#pragma once

#include "engine/remote/content_reference.h"
#include "experiences/binding/avatar_channel.h"
#include "experiences/binding/changes_providers.h"

namespace Vorn::Experiences {

/// Applies its changes to the shown avatar, and takes them back when the avatar or the scene goes.
class ChangesDetector final : public SceneComponent {
public:
    static void Describe(Type<ChangesDetector>& type);

    void ApplyChanges(Ref<Animator> avatar);
    void Restore(Ref<Transform> avatar);

    void AddProvider(Ref<ChangesProvider> provider) { providers.push_back(std::move(provider)); }
    void ClearProviders() { providers.clear(); }

private:
    void OnStart() override;
    void OnDestroy() override;
    Routine<> FollowAvatar();

    bool callOnlyOutside = false;  // it then acts only for a duplicator, whose copies need no restoring
    ContentReference animatorEventReference;
    ContentReference avatarChangedEventReference;
    std::vector<Ref<ChangesProvider>> providers;

    Ref<AnimatorChannel> _animatorEvent;
};

}  // namespace Vorn::Experiences
