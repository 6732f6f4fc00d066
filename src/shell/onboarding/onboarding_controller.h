#pragma once

#include "engine/scene/scene_component.h"
#include "framework/events/channels.h"
#include "framework/sceneflow/screenplay_director.h"

namespace Mirrorling {

/// Runs the onboarding, muted, at the app's first start.
class OnboardingController final : public SceneComponent {
public:
    static constexpr const char* kShownPreference = "OnBoardingShowed";

    static void Describe(Type<OnboardingController>& type);

    void Cancel();

private:
    void OnStart() override;

    Ref<ScreenplayDirector> director;
    Ref<SceneObject> backButton;
    Ref<StringObjectEvent> audioListenerEvents;
    /// Shows it at every start of a developer's run.
    bool startOnboardingInEditor = false;
};

}  // namespace Mirrorling
