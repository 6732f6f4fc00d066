/*
 * Decides at start whether the onboarding runs, and undoes its effects when it is cancelled. The
 * decision rests on a stored preference, which a developer's run can override. Sound is switched
 * by commands on a channel rather than directly.
 */
#include "shell/onboarding/onboarding_controller.h"

#include "core/log.h"
#include "core/settings.h"
#include "engine/scene/scene_object.h"
#include "platform/preferences/preferences.h"
#include "shell/glue/audio_listener_controller.h"

namespace Mirrorling {
namespace {

constexpr const char* kScreenplay = "onboarding";

}  // namespace

MIRRORLING_REGISTER(OnboardingController);

void OnboardingController::Describe(Type<OnboardingController>& type) {
    using Self = OnboardingController;
    type.Field("director", &Self::director).Field("backButton", &Self::backButton);
    type.Field("audioListenerEvents", &Self::audioListenerEvents);
    type.Field("startOnboardingInEditor", &Self::startOnboardingInEditor);
    type.Method("Cancel", &Self::Cancel);
}

void OnboardingController::OnStart() {
    // Returns before the preference is stored, so this start does not count as shown.
    if (!audioListenerEvents) return Log::Error("There is no attached Events. Please check OnboardingController");
    Preferences& preferences = Preferences::Current();
    // Takes both the component's flag and the developer setting; one alone changes nothing.
    const bool forced = startOnboardingInEditor && Settings::Current().Flag("app.developer");
    if (preferences.GetInt(kShownPreference) == 1 && !forced) return;

    // Stored first, so that an interrupted onboarding is not shown again.
    preferences.SetInt(kShownPreference, 1);
    director->Execute(kScreenplay);
    audioListenerEvents->Invoke(AudioListenerController::kSoundOff);
    backButton->SetActive(true);
}

// Reverses the three steps of the start but leaves the preference at 1, so a cancelled onboarding
// counts as shown.
void OnboardingController::Cancel() {
    director->Cancel(kScreenplay);
    audioListenerEvents->Invoke(AudioListenerController::kSoundOn);
    backButton->SetActive(false);
}

}  // namespace Mirrorling
