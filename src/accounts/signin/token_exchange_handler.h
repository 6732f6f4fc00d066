#pragma once

#include "accounts/signin/sign_in_bases.h"
#include "backend/account/user_configuration.h"
#include "framework/config/configurable_controller.h"
#include "framework/events/channels.h"
#include "platform/identity/identity_client.h"

namespace Mirrorling {
class Label;
}  // namespace Mirrorling

namespace Tessaro::Animations {
class TesAnimator;
}

namespace AuthImplementation {

/// What both handlers share: the identity service keeps a user, whose ID token is exchanged for the backend's tokens.
class TokenExchangeHandler : public ASignInHandler {
public:
    static void Describe(Type<TokenExchangeHandler>& type);

    Task<> Initialize() final;
    bool UserExists() const final;
    Task<bool> SignInAnonymously() final;
    void LogOut() final;

protected:
    explicit TokenExchangeHandler(std::string caption) : _caption(std::move(caption)) {}

    /// Logs what a sign-in throws, and takes it as a failure.
    static Task<bool> OrFalse(Task<bool> signIn);

    /// Signs the identity service's user in to the backend and announces the account. `srcToken` is the ID token of an
    /// anonymous user to merge into it, or empty.
    Task<bool> SignInJwt(std::string srcToken);
    /// The current user's ID token if that user is anonymous, else empty.
    Task<std::string> AnonymousToken();

    /// The identity user and the backend account signed in now, set aside while another user signs in.
    struct Guest {
        IdentityClient::User user;
        std::shared_ptr<const IdentityClient::Session> session;
        std::string account;
    };
    Guest KeepGuest() const;
    /// Makes that user and account the current ones again, if any were kept and another has taken their place.
    void ReturnTo(const Guest& guest);
    /// Has the account's avatars fetched afresh, since another account's have joined them.
    void ForgetAvatars();
    void AnnounceUser();
    /// Tells who the identity service's user is now: nobody after a log-out or a deletion.
    void AnnounceIdentityUser();
    void LogUserConfiguration() const;

    Ref<UserConfiguration> user;
    Ref<AvatarsServer> server;
    /// Null until `Initialize` has passed its checks; every sign-in fails until then.
    IdentityClient* _auth = nullptr;

private:
    void OnCreate() final { Initialize(); }

    Task<> ResumeUser();
    Task<bool> SignInAsNewUser();
    void LogAuthUser() const;

    Ref<Tessaro::Animations::TesAnimator> progressAnim;
    Ref<Label> progressText;
    Ref<ObjectEvent<Ref<UserConfiguration>>> userUpdatedObjectEvent;
    Ref<AuthUserObjectEvent> authUserUpdateObjectEvent;
    ConfigEvent userUpdatedEvent;

    std::string _caption;
    Task<> _resuming;
    Task<bool> _signingInAnonymously;
};

}  // namespace AuthImplementation
