/*
 * Registers the sign-in methods and gives the retired ones their behaviour, which is to log an
 * error and report failure.
 */
#include "accounts/signin/sign_in_methods.h"

#include "core/log.h"

namespace AuthImplementation {

MIRRORLING_REGISTER(EmailSignInImpl);
MIRRORLING_REGISTER(AppleSignIn);
MIRRORLING_REGISTER(FacebookSignIn);
MIRRORLING_REGISTER(GoogleSignIn);

// The success callback is never called. Answering through onError lets a waiting button raise
// onSignInDone with false.
void RetiredSignIn::SignIn(OnSuccess, OnError onError) {
    LogObsolete();
    // Calling an empty std::function would throw, hence the test.
    if (onError) onError(SignInError::UnknownError);
}

void RetiredSignIn::LogObsolete() const {
    Log::Error("{} obsolete", Name());
}

void AppleSignIn::LogObsolete() const {
    Log::Error("{} is obsolete", Name());
}

void FacebookSignIn::LogUserInfo(std::string_view, std::string_view) {
    Log::Error("FacebookSignIn obsolete");
}

void GoogleSignIn::Describe(Type<GoogleSignIn>& type) {
    type.Extends<ASignInMethod>();
    type.Field("webClientIdStage", &GoogleSignIn::webClientIdStage);
    type.Field("webClientIdProd", &GoogleSignIn::webClientIdProd);
}

}  // namespace AuthImplementation
