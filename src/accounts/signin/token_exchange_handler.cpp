#include "accounts/signin/token_exchange_handler.h"

#include "accounts/signin/cloud_services_manager.h"
#include "backend/avatars/avatars_server.h"
#include "core/app_run.h"
#include "core/log.h"
#include "core/text.h"
#include "engine/ui/label.h"
#include "platform/identity/identity_client.h"
#include "ui/animation/tes_animator.h"

namespace AuthImplementation {
namespace {

/// The backend's name for the identity service.
constexpr const char* kIdentityVendor = "firebase";
constexpr double kFirstRetrySeconds = 2;
constexpr double kLongestRetrySeconds = 60;

}  // namespace

const std::string TokenExchangeHandler::kSwitchStep = "switch";
const std::string TokenExchangeHandler::kMergeStep = "merge";
const std::string TokenExchangeHandler::kDeleteStep = "delete";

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
    if (_auth) co_await OrFalse(FinishSetAside());
    if (!HasAccount()) co_await OrFalse(SignInJwt());
    if (_auth) KeepTrying();
    if (!progressAnim) co_return;
    progressAnim->Play("sign", [display = Ref<SceneObject>(&progressAnim->GetObject())] {
        if (display) display->SetActive(false);
    });
}

bool TokenExchangeHandler::UserExists() const {
    return _auth && _auth->CurrentUser();
}

bool TokenExchangeHandler::HasAccount() const {
    if (!UserExists() || !user || !user->HasAccount() || !_actingFor) return false;
    return _actingFor->userId == _auth->CurrentUser()->userId;
}

Task<bool> TokenExchangeHandler::SignInAnonymously() {
    if (!_auth) co_return false;
    // Overlapping calls share one attempt; each would otherwise open an account of its own.
    if (!_signingInAnonymously.IsRunning()) _signingInAnonymously = OrFalse(SignInAsNewUser());
    co_return co_await _signingInAnonymously;
}

Task<bool> TokenExchangeHandler::SignInAsNewUser() {
    const Busy busy(*this);
    // The service keeps a user who is anonymous already, so there is never one left behind to merge.
    if (!co_await _auth->SignInAnonymously()) {
        Log::Error("Couldn't log in Anonymously");
        co_return false;
    }
    Log::Message("New Anonymous User");
    co_return co_await SignInJwt();
}

void TokenExchangeHandler::LogOut() {
    if (!_auth) return;
    _auth->SignOut();
    // A sign-in whose merge hasn't been asked for yet is taken back: the guest it would have merged comes back, with
    // what it owns, in place of a new guest that would leave it out of reach.
    if (const IdentityClient::Aside aside = _auth->SetAside(); aside.session && aside.step == kSwitchStep) {
        _auth->ResumeSession(*aside.session);
        _auth->DropAside();
        Log::Message("A sign-in was cut short: back to the guest");
    }
    ActForNobody();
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

Task<bool> TokenExchangeHandler::SignInJwt(bool quietly, bool* refused) {
    if (!UserExists() || !user || !server) co_return false;
    const IdentityClient::User forUser = _auth->CurrentUser();
    if (_actingFor && _actingFor->userId != forUser->userId) ActForNobody();
    LogAuthUser();
    AnnounceIdentityUser();

    const Ref<UserConfiguration> account = co_await Exchange(co_await _auth->IdToken(), quietly, refused);
    co_return account&& ActFor(*account, forUser);
}

Task<Ref<UserConfiguration>> TokenExchangeHandler::Exchange(std::string idToken, bool quietly, bool* refused) {
    // The app's own account takes the answers only once the backend has confirmed them all.
    const auto account = Create<UserConfiguration>();
    const UserConfiguration::LoginOutcome outcome = co_await account->TrySocialLogin(server, idToken, kIdentityVendor);
    if (refused) *refused = outcome == UserConfiguration::LoginOutcome::Refused;
    if (outcome != UserConfiguration::LoginOutcome::Taken) {
        if (quietly) {
            Log::Message("Still no account for the identity user");
        } else {
            Log::Error("Couldn't log in JWT");
        }
        co_return nullptr;
    }
    co_await account->WhoAmI(server);
    co_return account;
}

bool TokenExchangeHandler::ActFor(const UserConfiguration& account, const IdentityClient::User& forUser) {
    const IdentityClient::User current = _auth->CurrentUser();
    if (!current || !forUser || current->userId != forUser->userId) {
        Log::Message("The identity user changed while its account was looked up");
        return false;
    }
    const bool another = user->UserId() != account.UserId() || !user->HasAccount();
    user->TakeAccountOf(account);
    _actingFor = current;
    // Its avatars are fetched afresh: others may have joined them since they were last listed in this run.
    if (another) server->UserAvatar().Users().Erase(user->UserId());
    LogUserConfiguration();
    AnnounceUser();
    return true;
}

void TokenExchangeHandler::ActForNobody() {
    _actingFor = nullptr;
    if (!user || !user->HasAccount()) return;
    user->Clear();
    AnnounceUser();
}

TokenExchangeHandler::Guest TokenExchangeHandler::KeepGuest() const {
    const auto account = Create<UserConfiguration>();
    account->TakeAccountOf(*user);
    return {.user = _auth->CurrentUser(), .session = _auth->KeepSession(), .account = account};
}

void TokenExchangeHandler::ReturnTo(const Guest& guest) {
    if (!guest.session || !user) return;
    const IdentityClient::User current = _auth->CurrentUser();
    if (!current || current->userId != guest.user->userId) _auth->ResumeSession(*guest.session);
    _auth->DropAside();
    if (HasAccount()) return;
    AnnounceIdentityUser();
    ActFor(*guest.account, guest.user);
    Log::Message("Back to the guest, whose avatars stay theirs");
}

Task<bool> TokenExchangeHandler::FinishSetAside() {
    IdentityClient::Aside aside = _auth->SetAside();
    if (!aside.session) co_return true;
    if (aside.step == kMergeStep) co_return co_await FinishMerge(std::move(aside));
    if (aside.step == kDeleteStep) co_return co_await FinishDeletion(std::move(aside));
    // The merge was never asked for, so the guest's account is as it was: the sign-in is taken back.
    Log::Message("A sign-in was cut short: back to the guest");
    _auth->ResumeSession(*aside.session);
    _auth->DropAside();
    ActForNobody();
    co_return true;
}

Task<bool> TokenExchangeHandler::FinishMerge(IdentityClient::Aside aside) {
    // The merge may or may not have happened, and asking for it again does no harm.
    if (!UserExists()) {
        _auth->ResumeSession(*aside.session);
        _auth->DropAside();
        co_return true;
    }
    std::string srcToken;
    try {
        srcToken = co_await _auth->IdTokenOf(aside.session);
    } catch (const IdentityError& error) {
        if (!error.IsRefusal()) throw;
        Log::Warning("The guest to merge is gone: {}", error.reason);
        _auth->DropAside();
        co_return true;
    }
    const IdentityClient::User forUser = _auth->CurrentUser();
    ActForNobody();
    AnnounceIdentityUser();
    const std::string idToken = co_await _auth->IdToken();
    const Ref<UserConfiguration> account = co_await Exchange(idToken, true);
    if (!account) co_return false;
    bool refused = false;
    if (!co_await account->MoveIdentity(server, srcToken, idToken, &refused)) {
        // Asked again, a refusal would come again: what became of the guest's account decides.
        if (!refused) co_return false;
        co_return co_await SettleRefusedMerge(std::move(aside), srcToken, account, forUser);
    }
    Log::Message("Anonymous user merged");
    _auth->DropAside();
    co_return ActFor(*account, forUser);
}

Task<bool> TokenExchangeHandler::SettleRefusedMerge(IdentityClient::Aside aside, std::string srcToken,
                                                    Ref<UserConfiguration> account, IdentityClient::User forUser) {
    bool guestRefused = false;
    const Ref<UserConfiguration> guest = co_await Exchange(srcToken, true, &guestRefused);
    if (!guest && !guestRefused) co_return false;
    if (!guest || guest->UserId() == account->UserId()) {
        // The guest has no account of its own: it never had one, or it joined this one already.
        Log::Message("The guest has nothing left to merge");
        _auth->DropAside();
        co_return ActFor(*account, forUser);
    }
    // The guest's account can't join the other one. The guest comes back, as a sign-in in this run would leave it.
    Log::Warning("Cannot merge anonymous user");
    _auth->ResumeSession(*aside.session);
    _auth->DropAside();
    AnnounceIdentityUser();
    co_return ActFor(*guest, _auth->CurrentUser());
}

Task<bool> TokenExchangeHandler::FinishDeletion(IdentityClient::Aside aside) {
    try {
        co_await _auth->DeleteUserOf(aside.session);
    } catch (const IdentityError& error) {
        if (!error.IsRefusal()) {
            Log::Warning("The deleted account's sign-in is still to be deleted: {}", error.reason);
            co_return false;
        }
        // Its account and avatars are gone all the same; only the way of signing in stays.
        Log::Warning("The identity service keeps the deleted account's user: {}", error.reason);
    }
    _auth->DropAside();
    co_return true;
}

Routine<> TokenExchangeHandler::KeepTrying() {
    double wait = kFirstRetrySeconds;
    while (true) {
        co_await Delay(wait);
        if (_busy > 0 || !NeedsTryingAgain()) {
            wait = kFirstRetrySeconds;
            continue;
        }
        const bool done = co_await OrFalse(TryAgain());
        wait = done ? kFirstRetrySeconds : std::min(2 * wait, kLongestRetrySeconds);
    }
}

bool TokenExchangeHandler::NeedsTryingAgain() const {
    return !HasAccount() || _auth->SetAside().session;
}

Task<bool> TokenExchangeHandler::TryAgain() {
    const Busy busy(*this);
    if (!co_await FinishSetAside()) co_return false;
    if (HasAccount()) co_return true;
    if (!UserExists()) co_return co_await SignInAnonymously();
    co_return co_await SignInJwt(true);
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
