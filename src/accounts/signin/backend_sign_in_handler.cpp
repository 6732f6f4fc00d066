/*
 * Signs in at the backend by e-mail or by a vendor's token. Both ways wait for their turn in the
 * queue, log in on a fresh scratch configuration and hand it to `TakeOver`, which moves it into
 * `user`, reads the user anew and announces it. A failed login or move returns false before that.
 */
#include "accounts/signin/backend_sign_in_handler.h"

#include "accounts/signin/social_sign_in_vendors.h"
#include "backend/avatars/avatars_server.h"
#include "core/log.h"
#include "core/text.h"

namespace AuthImplementation {

MIRRORLING_REGISTER(BackendSignInHandler);

Task<bool> BackendSignInHandler::SignIn(std::string email, std::string password) {
    // Held until the coroutine ends, so no other queued step runs between the login and the move.
    const Turn turn = JoinQueue();
    co_await turn.Reached();
    const auto scratch = Create<UserConfiguration>();
    co_return co_await TakeOver(scratch, scratch->Login(server, email, password), "email and password");
}

Task<bool> BackendSignInHandler::SignInSocial(std::string socialToken, std::string vendor) {
    if (!_auth || socialToken.empty() || vendor.empty()) co_return false;
    const Turn turn = JoinQueue();
    co_await turn.Reached();
    if (vendor == SocialSignInVendors::Apple) {
        // Apple's token comes as two parts joined by "&", and the backend gets the second: "a&b"
        // becomes "b". Any other number of parts becomes an empty token.
        const std::vector<std::string> halves = Split(socialToken, "&");
        socialToken = halves.size() == 2 ? halves[1] : "";
    }
    const auto scratch = Create<UserConfiguration>();
    co_return co_await TakeOver(scratch, scratch->SocialLogin(server, socialToken, vendor), vendor);
}

Task<> BackendSignInHandler::DeleteUser() {
    throw std::logic_error("Deleting an account is not implemented by BackendSignInHandler");
    // Never reached, but it makes this a coroutine, so the exception ends up in the task and not
    // at the call.
    co_return;
}

Task<bool> BackendSignInHandler::TakeOver(Ref<UserConfiguration> scratch, Task<bool> login, std::string means) {
    if (!co_await login) {
        Log::Error("Cannot sign in with {}", means);
        co_return false;
    }
    Log::Message("Signed in with {}", means);
    if (!co_await user->MoveJwt(server, scratch)) {
        Log::Error("Couldn't MoveJwt");
        co_return false;
    }
    Log::Message("Moved scrUser to existing one");
    co_await user->WhoAmI(server);
    LogUserConfiguration();
    UpdateUserAvatars();
    co_return true;
}

void BackendSignInHandler::UpdateUserAvatars() {
    // Dropped before the announcement, so that listeners don't find the entry from before the
    // move.
    server->UserAvatar().Users().Erase(user->UserId());
    AnnounceUser();
}

}  // namespace AuthImplementation
