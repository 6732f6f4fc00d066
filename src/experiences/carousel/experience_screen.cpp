/*
 * Switches the loading and failure objects as load attempts start and end, passes successful ones
 * on, and announces the orientation at the start and at each rotation. The loading object's active
 * state is also the memory of a running attempt: the start sets it, and an end is heeded only
 * while it is set.
 */
#include "experiences/carousel/experience_screen.h"

#include "core/app_run.h"
#include "engine/scene/scene_manager.h"
#include "platform/window/window.h"

namespace Vorn::Experiences {

MIRRORLING_REGISTER(ExperienceScreen);

void ExperienceScreen::Describe(Type<ExperienceScreen>& type) {
    using Self = ExperienceScreen;
    type.Field("loadAttempt", &Self::loadAttempt);
    type.Field("sceneLoading", &Self::sceneLoading).Field("whileLoading", &Self::whileLoading);
    type.Field("afterFailure", &Self::afterFailure).Field("rotator", &Self::rotator).Field("view", &Self::view);
}

void ExperienceScreen::OnStart() {
    loadAttempt->OnPrimaryEvent.Add(this, &ExperienceScreen::OnLoadStarted);
    loadAttempt->OnSecondaryEvent.Add(this, &ExperienceScreen::OnLoadEnded);
    rotator->OnRotate.Add(this, &ExperienceScreen::AnnounceView);
    AnnounceView();
}

void ExperienceScreen::OnLoadStarted() {
    whileLoading->SetActive(true);
    afterFailure->SetActive(false);
}

void ExperienceScreen::OnLoadEnded(const std::string& scene) {
    // The placeholder scene ends its load too, without having announced it.
    if (!whileLoading->IsActiveSelf()) return;
    // The event brings only a name, so success is judged by whether the current scene manager has
    // that scene.
    const bool opened = SceneManager::Current().Find(scene);
    whileLoading->SetActive(false);
    afterFailure->SetActive(!opened);
    // Sent last, when the loading and failure objects already show the outcome.
    if (opened) sceneLoading->InvokeSecondary(scene);
}

void ExperienceScreen::AnnounceView() {
    view->InvokePrimary(IsLandscape(Service<Window>().Orientation()) ? "landscape" : "portrait");
}

}  // namespace Vorn::Experiences
