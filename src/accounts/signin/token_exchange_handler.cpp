#include "accounts/signin/token_exchange_handler.h"

#include "accounts/signin/cloud_services_manager.h"
#include "backend/avatars/avatars_server.h"
#include "core/app_run.h"
#include "core/json.h"
#include "core/log.h"
#include "core/text.h"
#include "engine/ui/label.h"
#include "platform/identity/identity_client.h"
#include "ui/animation/tes_animator.h"

namespace AuthImplementation {
namespace {

/// The backend's name for the identity service.
constexpr const char* kIdentityVendor = "firebase";

}  // namespace

void TokenExchangeHandler::Describe(Type<TokenExchangeHandler>& type) {
    using Self = TokenExchangeHandler;
    type.Extends<ASignInHandler>().Field("user", &Self::user).Field("server", &Self::server);
    type.Field("progressAnim", &Self::progressAnim).Field("progressText", &Self::progressText);
    type.Field("userUpdatedObjectEvent", &Self::userUpdatedObjectEvent);
    type.Field("authUserUpdateObjectEvent", &Self::authUserUpdateObjectEvent);
    type.Field("userUpdatedEvent", &Self::userUpdatedEvent);
}

Task<> TokenExchangeHandler::Initialize() {
    if (progressAnim) progressAnim->Play("init");
    co_await CloudServices::CloudServicesManager::Init();
    if (!user || !server) {
        Log::Error("There is no attached Events. Please check {}", Split(GetType().fullName, ".").back());
        co_return;
    }
    if (!_resuming) _resuming = ResumeUser();
    // Every caller waits, because only then is it known whether the service still accepts the stored user.
    co_await _resuming;
}

Task<> TokenExchangeHandler::ResumeUser() {
    if (IdentityClient& identity = Service<IdentityClient>(); identity.IsAvailable()) _auth = &identity;
    if (progressText) progressText->SetText(_caption);
    co_await OrFalse(SignInJwt(""));
    if (!progressAnim) co_return;
    progressAnim->Play("sign", [display = Ref<SceneObject>(&progressAnim->GetObject())] {
        if (display) display->SetActive(false);
    });
}

bool TokenExchangeHandler::UserExists() const {
    return _auth && _auth->CurrentUser();
}

Task<bool> TokenExchangeHandler::SignInAnonymously() {
    if (!_auth) co_return false;
    // Overlapping calls share one attempt; each would otherwise open an account of its own.
    if (!_signingInAnonymously.IsRunning()) _signingInAnonymously = OrFalse(SignInAsNewUser());
    co_return co_await _signingInAnonymously;
}

Task<bool> TokenExchangeHandler::SignInAsNewUser() {
    // The service keeps a user who is anonymous already, so there is never one left behind to merge.
    if (!co_await _auth->SignInAnonymously()) {
        Log::Error("Couldn't log in Anonymously");
        co_return false;
    }
    Log::Message("New Anonymous User");
    co_return co_await SignInJwt("");
}

void TokenExchangeHandler::LogOut() {
    if (!_auth) return;
    _auth->SignOut();
    AnnounceIdentityUser();
    Log::Message("Logged Out");
}

Task<bool> TokenExchangeHandler::OrFalse(Task<bool> signIn) {
    try {
        co_return co_await signIn;
    } catch (const std::exception&) {
        Log::Exception();
    }
    co_return false;
}

Task<bool> TokenExchangeHandler::SignInJwt(std::string srcToken) {
    if (!UserExists() || !user || !server) co_return false;
    LogAuthUser();
    AnnounceIdentityUser();

    const std::string idToken = co_await _auth->IdToken();
    const std::string earlierUserId = user->user_id;
    if (!co_await user->SocialLogin(server, idToken, kIdentityVendor)) {
        Log::Error("Couldn't log in JWT");
        co_return false;
    }
    // The next request fills these in. Should it fail, the new user must not go by the earlier one's `id`, under which
    // that one's avatars are cached.
    if (user->user_id != earlierUserId) user->id = user->email = user->full_name = "";
    co_await user->WhoAmI(server);
    LogUserConfiguration();

    if (!srcToken.empty()) {
        // Without the merge, the guest's avatars would be out of reach: the caller returns to the guest.
        if (!co_await user->MoveIdentity(server, srcToken, idToken)) {
            Log::Error("Cannot merge anonymous user");
            co_return false;
        }
        Log::Message("Anonymous user merged");
        ForgetAvatars();
    }
    AnnounceUser();
    co_return true;
}

Task<std::string> TokenExchangeHandler::AnonymousToken() {
    co_return UserExists() && _auth->CurrentUser()->isAnonymous ? co_await _auth->IdToken() : "";
}

TokenExchangeHandler::Guest TokenExchangeHandler::KeepGuest() const {
    return {.user = _auth->CurrentUser(), .session = _auth->KeepSession(), .account = user->ToJson()};
}

void TokenExchangeHandler::ReturnTo(const Guest& guest) {
    if (!guest.session || !user || _auth->CurrentUser() == guest.user) return;
    _auth->ResumeSession(*guest.session);
    Json::Overwrite(*user, guest.account);
    AnnounceIdentityUser();
    Log::Message("Back to the guest, whose avatars stay theirs");
}

void TokenExchangeHandler::ForgetAvatars() {
    server->UserAvatar().Users().Erase(user->UserId());
}

void TokenExchangeHandler::AnnounceIdentityUser() {
    if (authUserUpdateObjectEvent) authUserUpdateObjectEvent->Invoke(_auth->CurrentUser());
}

void TokenExchangeHandler::AnnounceUser() {
    if (userUpdatedObjectEvent) userUpdatedObjectEvent->Invoke(user);
    userUpdatedEvent.Invoke(user);
}

void TokenExchangeHandler::LogAuthUser() const {
    const IdentityUser& current = *_auth->CurrentUser();
    Log::Message("Identity user: anonymous={} email={} id={}", current.isAnonymous, current.email, current.userId);
}

void TokenExchangeHandler::LogUserConfiguration() const {
    // `user_id` stays out: after a QR connection it is an access token.
    Log::Message("Account: id={} device_id={} email={} full_name={}", user->id, user->device_id, user->email,
                 user->full_name);
}

}  // namespace AuthImplementation
