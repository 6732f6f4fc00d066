#pragma once

#include "engine/scene/scene_object.h"
#include "framework/assets/screen_rotator.h"
#include "framework/events/channels.h"

namespace Vorn::Experiences {

/// Keeps the controls around an experience in step with it: what shows while one loads and after it has failed to,
/// and which way the screen is turned.
class ExperienceScreen final : public SceneComponent {
public:
    static void Describe(Type<ExperienceScreen>& type);

private:
    void OnStart() override;
    void OnLoadStarted();
    void OnLoadEnded(const std::string& scene);
    void AnnounceView();

    Ref<StringTwoStateEvent> loadAttempt;
    Ref<SceneLoadingTwoStateEvent> sceneLoading;  // is told of the attempts that succeed
    Ref<SceneObject> whileLoading, afterFailure;
    Ref<ScreenRotator> rotator;
    Ref<StringTwoStateEvent> view;  // is told "portrait" or "landscape"
};

}  // namespace Vorn::Experiences
