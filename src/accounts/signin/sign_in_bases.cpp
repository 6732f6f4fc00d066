/*
 * Ties a component's life to its entry in an AuthConfiguration: the start registers it, the end
 * withdraws it, and subclasses supply only what registering means.
 */
#include "accounts/signin/sign_in_bases.h"

#include "core/log.h"
#include "engine/scene/scene_manager.h"

namespace Vorn::Authorization {

void AuthRegistrant::Describe(Type<AuthRegistrant>& type) {
    type.Field("assignToConfig", &AuthRegistrant::assignToConfig);
    type.Field("dontDestroyOnLoad", &AuthRegistrant::dontDestroyOnLoad);
}

void AuthRegistrant::OnStart() {
    // Without a configuration the component is neither kept across scenes nor registered, and
    // OnDestroy makes the same test before it withdraws anything.
    if (!assignToConfig) return Log::Error("Configuration is not set");
    if (dontDestroyOnLoad) SceneManager::Current().KeepAcrossScenes(GetObject());
    Register(*assignToConfig);
}

void AuthRegistrant::OnDestroy() {
    if (assignToConfig) Deregister(*assignToConfig);
}

void ASignInHandler::Describe(Type<ASignInHandler>& type) {
    type.Extends<AuthRegistrant>().Field("overrideSignInHandler", &ASignInHandler::overrideSignInHandler);
}

// The flag picks between replacing the handler by override and setting it the ordinary way;
// Deregister makes the same call for both.
void ASignInHandler::Register(AuthConfiguration& configuration) {
    if (overrideSignInHandler) {
        configuration.OverrideSignInHandler(this);
    } else {
        configuration.SetSignInHandler(this);
    }
}

void ASignInMethod::Describe(Type<ASignInMethod>& type) {
    type.Extends<AuthRegistrant>().Field("title", &ASignInMethod::title).Field("icon", &ASignInMethod::icon);
    type.Field("signInButtonTemplate", &ASignInMethod::signInButtonTemplate);
}

}  // namespace Vorn::Authorization
