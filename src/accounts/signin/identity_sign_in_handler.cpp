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
    co_return co_await OrFalse(SignInWithEmail(Credential::Email(email, password)));
}

Task<bool> IdentitySignInHandler::SignInSocial(std::string socialToken, std::string vendor) {
    if (!_auth || socialToken.empty() || vendor.empty()) co_return false;
    co_return co_await OrFalse(SignInWithProvider(CredentialOf(socialToken, vendor), vendor));
}

Task<> IdentitySignInHandler::DeleteUser() {
    if (!UserExists() || !user || !server) co_return;
    // The backend's account goes first: with the identity user gone, nothing could reach it any more.
    const std::string account = user->UserId();
    if (account.empty() || _deletedAccount != account) {
        if (!co_await user->DeleteMySelf(server)) throw std::runtime_error("The backend did not delete the account");
        _deletedAccount = account;
    }
    co_await _auth->DeleteUser();
    AnnounceIdentityUser();
    Log::Message("User Deleted");
}

Task<bool> IdentitySignInHandler::SignInWithEmail(Credential credential) {
    const std::vector<std::string> providers = co_await _auth->FetchProvidersForEmail(credential.email);
    const bool registered = providers.empty() && co_await RegisterEmail(credential);
    co_return co_await (registered ? SignInJwt("") : SwitchUser(credential, "the identity service"));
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
    co_return co_await (linked ? SignInJwt("") : SwitchUser(credential, vendor));
}

Task<bool> IdentitySignInHandler::SwitchUser(Credential credential, std::string vendor) {
    const std::string srcToken = co_await AnonymousToken();
    // Until the guest's account has joined the other one, the guest can come back, avatars and all, to try again.
    const Guest guest = srcToken.empty() ? Guest{} : KeepGuest();
    bool signedIn = false;
    try {
        if (!co_await _auth->SignIn(credential)) {
            Log::Error("Couldn't log in with {}", vendor);
            co_return false;
        }
        signedIn = co_await SignInJwt(srcToken);
    } catch (const std::exception&) {
        ReturnTo(guest);
        throw;
    }
    if (!signedIn) ReturnTo(guest);
    co_return signedIn;
}

}  // namespace AuthImplementation
