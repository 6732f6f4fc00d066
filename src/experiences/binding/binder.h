#pragma once

#include "engine/remote/content_reference.h"
#include "experiences/binding/avatar_channel.h"
#include "experiences/binding/bind_providers.h"

namespace Vorn::Experiences {

/// Links components of its scene to each avatar that is announced.
class Binder final : public SceneComponent {
public:
    struct Bind {
        static void Describe(Type<Bind>& type);

        Ref<BindProvider> provider;
        Ref<SceneComponent> componentInScene;
    };

    static void Describe(Type<Binder>& type);

    void ReplaceTargets(Ref<Animator> avatar);

    void AddProvider(Ref<BindProvider> provider, Ref<SceneComponent> componentInScene) {
        providers.push_back({std::move(provider), std::move(componentInScene)});
    }
    void ClearProviders() { providers.clear(); }

private:
    void OnStart() override;
    Routine<> FollowAvatar();

    bool callOnlyOutside = false;  // it then acts only for a duplicator
    ContentReference animatorEventReference;
    std::vector<Bind> providers;
};

}  // namespace Vorn::Experiences
