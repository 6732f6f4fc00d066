#pragma once

#include "accounts/signin/token_exchange_handler.h"
#include "platform/identity/identity_client.h"

namespace AuthImplementation {

/// Signs in through the identity service. A new e-mail or provider account upgrades the anonymous user in place; a
/// known one is switched to, and the backend merges the anonymous account into it.
class IdentitySignInHandler final : public TokenExchangeHandler {
public:
    IdentitySignInHandler() : TokenExchangeHandler("Sign In") {}

    bool IsUserAnonymous() const override;
    Task<bool> SignIn(std::string email, std::string password) override;
    Task<bool> SignInSocial(std::string socialToken, std::string vendor) override;
    /// Deletes the backend's account, then the identity user. A failure to delete the account throws, and leaves that
    /// user signed in; once the account is gone, the deletion has happened, and its user's is finished later if need
    /// be.
    Task<> DeleteUser() override;

private:
    Task<bool> SignInWithEmail(Credential credential);
    /// False when the e-mail is taken after all: a service may be set up to list no providers for anybody.
    Task<bool> RegisterEmail(Credential credential);
    Task<bool> SignInWithProvider(Credential credential, std::string vendor);
    Task<bool> SwitchUser(Credential credential, std::string vendor);
    /// Signs in as the other user, and merges the guest's account into theirs when a guest is given.
    Task<bool> SignInAs(Credential credential, std::string vendor, Guest guest, std::string srcToken);
};

}  // namespace AuthImplementation
