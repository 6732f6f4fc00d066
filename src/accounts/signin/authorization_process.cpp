#include "accounts/signin/authorization_process.h"

#include "core/app_run.h"
#include "core/log.h"
#include "engine/scene/scene_manager.h"
#include "platform/identity/identity_client.h"

namespace Vorn::Authorization {

MIRRORLING_REGISTER(AuthorizationProcess);

void AuthorizationProcess::Describe(Type<AuthorizationProcess>& type) {
    using Self = AuthorizationProcess;
    type.Field("auth", &Self::auth);
    type.Field("onAuthorizationSuccess", &Self::onAuthorizationSuccess);
    type.Field("onAuthorizationFailure", &Self::onAuthorizationFailure);
    type.Field("onDeletionFailure", &Self::onDeletionFailure);
    type.Method("LogOut", &Self::LogOut).Method("DeleteUser", &Self::DeleteUser);
    type.Method("NoteWhoIsAsked", &Self::NoteWhoIsAsked);
}

void AuthorizationProcess::OnStart() {
    if (!auth) return;
    SetUpUser();
    auth->OnSignInHandlerChanged.Add(this, &AuthorizationProcess::SetUpUser);
    auth->OnSignInDone.Add(this, &AuthorizationProcess::InvokeAuthorizationEvent);
}

Task<> AuthorizationProcess::SetUpUser() {
    const Ref<ISignInHandler> handler = Handler();
    if (!handler) co_return;
    co_await handler->Initialize();
    if (!handler->UserExists()) co_await SignInAnonymously(handler);
}

Task<> AuthorizationProcess::LogOut() {
    const Ref<ISignInHandler> handler = Handler();
    if (!handler) co_return;
    if (handler->IsUserAnonymous()) {
        Log::Warning("Cannot LogOut from anonymous user. LogIn instead");
        co_return;
    }
    handler->LogOut();
    for (const Ref<ISignInMethod>& method : auth->SignInMethods()) method->LogOut();
    co_await SignInAnonymously(handler);
}

void AuthorizationProcess::NoteWhoIsAsked(std::string_view /*sheet*/) {
    const IdentityClient::User current = Service<IdentityClient>().CurrentUser();
    _asked = current ? current->userId : "";
}

Task<> AuthorizationProcess::DeleteUser() {
    const Ref<ISignInHandler> handler = Handler();
    if (!handler) co_return;
    // The confirmation was for whom the page showed as it opened. A step under way may have signed somebody else in
    // since, even as the sheet slid away after the tap.
    if (const std::optional<std::string> asked = std::exchange(_asked, std::nullopt)) {
        const IdentityClient::User current = Service<IdentityClient>().CurrentUser();
        if (!current || current->userId != *asked) {
            Log::Warning("Another user is signed in than the one the deletion was confirmed for, so none was deleted");
            onDeletionFailure.Invoke();
            co_return;
        }
    }
    try {
        co_await handler->DeleteUser();
    } catch (const StepRefused& refusal) {
        // Turned down as it stood: the account is still there, and so is its user.
        Log::Warning(refusal.what());
        onDeletionFailure.Invoke();
        co_return;
    } catch (const std::exception&) {
        // The account is still there, and so is its user: no guest takes its place.
        onDeletionFailure.Invoke();
        throw;
    }
    // A user who signed in while the account was being deleted stays.
    if (!handler->UserExists()) co_await SignInAnonymously(handler);
}

Task<> AuthorizationProcess::SignInAnonymously(Ref<ISignInHandler> handler) {
    const bool success = co_await handler->SignInAnonymously();
    auth->InvokeSignInDone(success);
}

void AuthorizationProcess::InvokeAuthorizationEvent(bool success) {
    // A screen that has just been closed lives out the frame; acting for it then would open it again, with nothing to
    // go back to.
    if (!SceneManager::Current().IsOpen(GetObject().GetScene())) return;
    (success ? onAuthorizationSuccess : onAuthorizationFailure).Invoke();
}

}  // namespace Vorn::Authorization
