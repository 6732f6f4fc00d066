#include "accounts/signin/identity_sign_in_handler.h"

#include "accounts/signin/social_sign_in_vendors.h"
#include "backend/avatars/avatars_server.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/text.h"

namespace AuthImplementation {
namespace {

/// An invalid credential for an unknown vendor or a malformed token.
Credential CredentialOf(const std::string& token, std::string_view vendor) {
    if (vendor == SocialSignInVendors::Google) return Credential::Google(token);
    if (vendor == SocialSignInVendors::Facebook) return Credential::Facebook(token);
    const std::vector<std::string> halves = Split(token, "&");
    if (vendor != SocialSignInVendors::Apple || halves.size() != 2) return {};
    return Credential::OAuth(Settings::Current().Text("identity.appleProviderId"), halves[0], halves[1]);
}

/// Apple's tokens serve once, so a failed link has to be followed up with the credential that it handed back.
void RenewAppleCredential(Credential& credential, const std::exception& linkFailure) {
    const auto* refusal = dynamic_cast<const IdentityError*>(&linkFailure);
    if (!refusal || !refusal->updatedCredential) {
        Log::Error(linkFailure.what());
    } else if (refusal->updatedCredential->IsValid()) {
        credential = *refusal->updatedCredential;
        Log::Message("Updated credentials for Apple Sign In");
    } else {
        Log::Error("The updated credential for Apple Sign In is not valid");
    }
}

}  // namespace

MIRRORLING_REGISTER(IdentitySignInHandler);

bool IdentitySignInHandler::IsUserAnonymous() const {
    return UserExists() && _auth->CurrentUser()->isAnonymous;
}

Task<bool> IdentitySignInHandler::SignIn(std::string email, std::string password) {
    if (!_auth) co_return false;
    const Busy busy(*this);
    co_return co_await OrFalse(SignInWithEmail(Credential::Email(email, password)));
}

Task<bool> IdentitySignInHandler::SignInSocial(std::string socialToken, std::string vendor) {
    if (!_auth || socialToken.empty() || vendor.empty()) co_return false;
    const Busy busy(*this);
    co_return co_await OrFalse(SignInWithProvider(CredentialOf(socialToken, vendor), vendor));
}

Task<> IdentitySignInHandler::DeleteUser() {
    if (!UserExists() || !user || !server) co_return;
    const Busy busy(*this);
    // Whoever the screen shows while the app acts for nobody, nothing of theirs is touched.
    if (!HasAccount()) throw std::runtime_error("No account is signed in, so none was deleted");
    // Only the user and account confirmed are deleted, also when another user has signed in by the time the backend
    // answers: so their sign-in and tokens are taken now.
    const IdentityClient::User deleting = _auth->CurrentUser();
    const std::shared_ptr<const IdentityClient::Session> session = _auth->KeepSession();
    const auto account = Create<UserConfiguration>();
    account->TakeAccountOf(*user);
    // The backend's account goes first: with the identity user gone, nothing could reach it any more.
    if (!co_await account->DeleteMySelf(server) && co_await account->IsGone(server) != true) {
        throw std::runtime_error("The backend did not delete the account");
    }
    // The account and its avatars are gone, so the deletion has happened, whatever becomes of the way of signing in.
    // That stays on disk until the identity service has deleted it too, now or on a later try.
    _auth->SetAside(*session, kDeleteStep);
    if (const IdentityClient::User current = _auth->CurrentUser(); current && current->userId == deleting->userId) {
        _auth->SignOut();
        ActForNobody();
        AnnounceIdentityUser();
    }
    co_await FinishSetAside();
    Log::Message("User Deleted");
}

Task<bool> IdentitySignInHandler::SignInWithEmail(Credential credential) {
    const std::vector<std::string> providers = co_await _auth->FetchProvidersForEmail(credential.email);
    const bool registered = providers.empty() && co_await RegisterEmail(credential);
    co_return co_await (registered ? SignInJwt() : SwitchUser(credential, "the identity service"));
}

Task<bool> IdentitySignInHandler::RegisterEmail(Credential credential) {
    try {
        co_await (IsUserAnonymous() ? _auth->Link(credential)
                                    : _auth->CreateUser(credential.email, credential.password));
    } catch (const IdentityError& error) {
        if (error.reason != IdentityError::kEmailExists) throw;
        co_return false;
    }
    co_return true;
}

Task<bool> IdentitySignInHandler::SignInWithProvider(Credential credential, std::string vendor) {
    IdentityClient::User linked;
    try {
        if (IsUserAnonymous()) linked = co_await _auth->Link(credential);
    } catch (const std::exception& failure) {
        // Most likely the provider's account has a user already, whom the sign-in below switches to.
        if (vendor == SocialSignInVendors::Apple) RenewAppleCredential(credential, failure);
    }
    co_return co_await (linked ? SignInJwt() : SwitchUser(credential, vendor));
}

Task<bool> IdentitySignInHandler::SwitchUser(Credential credential, std::string vendor) {
    // A guest whose account the app hasn't heard of (a start offline, a reply lost) may have one all the same, and
    // what it owns must join the other account: its exchange is tried once more first. Unanswered, it leaves that
    // unknown, and the sign-in fails; refused, it tells that the backend has no account of the guest, so there is
    // nothing to merge.
    bool refused = false;
    if (IsUserAnonymous() && !HasAccount() && !co_await SignInJwt(false, &refused) && !refused) co_return false;
    const bool merging = IsUserAnonymous() && HasAccount();
    const std::string srcToken = merging ? co_await _auth->IdToken() : "";
    // Until the guest's account has joined the other one, the guest can come back, avatars and all, also in a later
    // run: it is on disk before the identity service hears of the other user.
    const Guest guest = merging ? KeepGuest() : Guest{};
    if (merging) _auth->SetAside(*guest.session, kSwitchStep);
    bool signedIn = false;
    try {
        signedIn = co_await SignInAs(credential, vendor, guest, srcToken);
    } catch (const std::exception&) {
        ReturnTo(guest);
        throw;
    }
    if (!signedIn) ReturnTo(guest);
    co_return signedIn;
}

Task<bool> IdentitySignInHandler::SignInAs(Credential credential, std::string vendor, Guest guest,
                                           std::string srcToken) {
    if (!co_await _auth->SignIn(credential)) {
        Log::Error("Couldn't log in with {}", vendor);
        co_return false;
    }
    const IdentityClient::User forUser = _auth->CurrentUser();
    ActForNobody();
    LogAuthUser();
    AnnounceIdentityUser();
    const std::string idToken = co_await _auth->IdToken();
    const Ref<UserConfiguration> account = co_await Exchange(idToken, false);
    if (!account) co_return false;
    // A log-out meanwhile has taken the sign-in back, and the guest is not to be merged into the other account.
    if (const IdentityClient::User current = _auth->CurrentUser(); !current || current->userId != forUser->userId) {
        Log::Message("The identity user changed while its account was looked up");
        co_return false;
    }
    if (guest.session) {
        _auth->SetAside(*guest.session, kMergeStep);
        // A merge whose reply was lost has happened all the same: the guest's account is gone.
        if (!co_await account->MoveIdentity(server, srcToken, idToken) &&
            co_await guest.account->IsGone(server) != true) {
            Log::Warning("Cannot merge anonymous user");
            co_return false;
        }
        Log::Message("Anonymous user merged");
    }
    if (!ActFor(*account, forUser)) co_return false;
    if (guest.session) _auth->DropAside();
    co_return true;
}

}  // namespace AuthImplementation
