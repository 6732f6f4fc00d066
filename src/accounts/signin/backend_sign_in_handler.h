#pragma once

#include "accounts/signin/token_exchange_handler.h"

namespace AuthImplementation {

/// Signs in straight at the backend, on a scratch account that the backend then moves into the current one. The
/// identity service's user stays anonymous throughout.
class BackendSignInHandler final : public TokenExchangeHandler {
public:
    BackendSignInHandler() : TokenExchangeHandler("Connecting") {}

    bool IsUserAnonymous() const override { return false; }
    Task<bool> SignIn(std::string email, std::string password) override;
    Task<bool> SignInSocial(std::string socialToken, std::string vendor) override;
    /// Not supported: the task fails.
    Task<> DeleteUser() override;

private:
    /// `login` fills the scratch account; `means` words the log.
    Task<bool> TakeOver(Ref<UserConfiguration> scratch, Task<bool> login, std::string means);
    void UpdateUserAvatars();
};

}  // namespace AuthImplementation
