#include "experiences/carousel/experience_screen.h"

#include "core/app_run.h"
#include "engine/scene/scene_manager.h"
#include "platform/window/window.h"

namespace Vorn::Experiences {

MIRRORLING_REGISTER(ExperienceScreen);

void ExperienceScreen::Describe(Type<ExperienceScreen>& type) {
    using Self = ExperienceScreen;
    type.Field("sceneLoading", &Self::sceneLoading).Field("whileLoading", &Self::whileLoading);
    type.Field("afterFailure", &Self::afterFailure).Field("rotator", &Self::rotator).Field("view", &Self::view);
}

void ExperienceScreen::OnStart() {
    sceneLoading->OnPrimaryEvent.Add(this, &ExperienceScreen::OnLoadStarted);
    sceneLoading->OnSecondaryEvent.Add(this, &ExperienceScreen::OnLoadEnded);
    rotator->OnRotate.Add(this, &ExperienceScreen::AnnounceView);
    AnnounceView();
}

void ExperienceScreen::OnLoadStarted() {
    whileLoading->SetActive(true);
    afterFailure->SetActive(false);
}

void ExperienceScreen::OnLoadEnded(const std::string& scene) {
    whileLoading->SetActive(false);
    afterFailure->SetActive(!SceneManager::Current().Find(scene));
}

void ExperienceScreen::AnnounceView() {
    view->InvokePrimary(IsLandscape(Service<Window>().Orientation()) ? "landscape" : "portrait");
}

}  // namespace Vorn::Experiences
