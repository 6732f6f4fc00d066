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
    /// be. While it can't be told whether the account is gone, the app acts for nobody, and the deletion is finished
    /// later.
    Task<> DeleteUser() override;

private:
    /// Finishes the merges into the current user's account before a sign-in replaces that user; false, and logged,
    /// while it can't.
    Task<bool> ReadyToReplaceTheUser();
    Task<bool> SignInWithEmail(Credential credential);
    /// False when the e-mail is taken after all: a service may be set up to list no providers for anybody.
    Task<bool> RegisterEmail(Credential credential);
    Task<bool> SignInWithProvider(Credential credential, std::string vendor);
    Task<bool> SwitchUser(Credential credential, std::string vendor);
    /// Settles the guest's links whose outcome isn't known, but for one to the credential's own e-mail; false while
    /// one can't be.
    Task<bool> SettleLinksOtherThan(Credential credential);

    /// A guest to be merged into the account of the user signed in to, and its intent in the journal.
    struct Guest {
        std::string token;
        std::shared_ptr<const IdentityClient::Session> session;
        Ref<UserConfiguration> account;
        std::uint64_t intent = 0;
    };
    /// Signs in as the other user, and merges the guest's account into theirs when a guest is given. Nothing when the
    /// merge's outcome can't be told yet.
    Task<std::optional<bool>> SignInAs(Credential credential, std::string vendor, Guest guest);
    /// The guest's sign-in and account are the current ones again, and its intent is settled.
    void BackToTheGuest(const Guest& guest);
    /// Finishes the deletion of the user just signed in to, which waits in the journal, and leaves nobody signed in.
    /// The sign-in is then asked for again, if the deletion is finished.
    Task<> FinishDeletionFirst(IdentityClient::User signedIn);

    /// Set when a sign-in met a user still to be deleted, and finished that deletion.
    bool _deletedOnTheWay = false;
};

}  // namespace AuthImplementation
