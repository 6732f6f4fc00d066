#pragma once

#include <optional>

#include "accounts/signin/auth_configuration.h"
#include "engine/scene/engine_event.h"
#include "engine/scene/scene_component.h"

namespace Vorn::Authorization {

/// Signs in anonymously whenever nobody is signed in: at start, after a log-out and after a deletion. A run that has
/// begun goes on when this component is destroyed, so that closing a screen never leaves the app without a user.
class AuthorizationProcess final : public SceneComponent {
public:
    static void Describe(Type<AuthorizationProcess>& type);

    Task<> SetUpUser();
    Task<> LogOut();
    /// Deletes the user signed in; after `NoteWhoIsAsked`, only if that is still the user shown when it was called.
    Task<> DeleteUser();
    /// The deletion's confirmation opens, by the id of its sheet: the user signed in now is the one it asks about.
    void NoteWhoIsAsked(std::string_view sheet);

    EngineEvent<> onAuthorizationSuccess;
    EngineEvent<> onAuthorizationFailure;
    /// A deletion that failed, after which the same user is still signed in.
    EngineEvent<> onDeletionFailure;

private:
    void OnStart() override;

    Ref<ISignInHandler> Handler() const { return auth ? auth->SignInHandler() : nullptr; }
    Task<> SignInAnonymously(Ref<ISignInHandler> handler);
    void InvokeAuthorizationEvent(bool success);

    Ref<AuthConfiguration> auth;
    /// The user whom the open confirmation asks about; empty for nobody asked about.
    std::optional<std::string> _asked;
};

}  // namespace Vorn::Authorization
