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
///
/// It alone decides whom the app acts for: the backend's account of the identity service's current user, held in
/// `user`, or nobody. `user` holds tokens only while the backend has confirmed that account, and is emptied the moment
/// the identity user changes. Each change of account is announced on `userUpdatedObjectEvent` (and `userUpdatedEvent`),
/// each change of identity user on `authUserUpdateObjectEvent`. An exchange that fails is tried again, later and later,
/// until it succeeds.
class TokenExchangeHandler : public ASignInHandler {
public:
    static void Describe(Type<TokenExchangeHandler>& type);

    Task<> Initialize() final;
    bool UserExists() const final;
    Task<bool> SignInAnonymously() final;
    void LogOut() final;

    /// Whether the app acts for the identity user's account now, rather than for nobody.
    bool HasAccount() const;

protected:
    /// How far a step that sets a user aside on disk got: about to switch to another user, about to merge the guest
    /// into that user's account, about to delete the user's sign-in after its account.
    static const std::string kSwitchStep, kMergeStep, kDeleteStep;

    explicit TokenExchangeHandler(std::string caption) : _caption(std::move(caption)) {}

    /// Logs what a sign-in throws, and takes it as a failure.
    static Task<bool> OrFalse(Task<bool> signIn);

    /// Signs the identity service's current user in to the backend and acts for that account. `quietly` for a retry,
    /// whose failure is no news. When it fails, `refused` (if given) tells whether the backend refused the user, rather
    /// than giving no answer.
    Task<bool> SignInJwt(bool quietly = false, bool* refused = nullptr);
    /// The backend's account of the identity user of `idToken`, in an account of its own; null when the backend
    /// refuses or can't be reached, which `refused` (if given) tells apart.
    Task<Ref<UserConfiguration>> Exchange(std::string idToken, bool quietly, bool* refused = nullptr);
    /// Acts for that account from now on, if `forUser` is still the identity user. Announces it.
    bool ActFor(const UserConfiguration& account, const IdentityClient::User& forUser);
    /// Acts for nobody until the next exchange, because the identity user changes or its account is gone.
    void ActForNobody();

    /// The identity user and the backend account acted for now, set aside while another user signs in.
    struct Guest {
        IdentityClient::User user;
        std::shared_ptr<const IdentityClient::Session> session;
        Ref<UserConfiguration> account;
    };
    Guest KeepGuest() const;
    /// Makes that user and account the current ones again, if any were kept and another has taken their place, and
    /// drops what was set aside on disk.
    void ReturnTo(const Guest& guest);
    /// Finishes what a run, or a step of this one, left half done: a switch of users, the merge that follows it, the
    /// deletion of a user. False while it can't be finished yet.
    Task<bool> FinishSetAside();
    void AnnounceUser();
    /// Tells who the identity service's user is now: nobody after a log-out or a deletion.
    void AnnounceIdentityUser();
    void LogAuthUser() const;
    void LogUserConfiguration() const;

    /// Counts the sign-ins, log-outs and deletions under way, during which nothing is tried again.
    class Busy {
    public:
        explicit Busy(TokenExchangeHandler& handler) : _count(handler._busy) { ++_count; }
        ~Busy() { --_count; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        int& _count;
    };

    Ref<UserConfiguration> user;
    Ref<AvatarsServer> server;
    /// Null until `Initialize` has passed its checks; every sign-in fails until then.
    IdentityClient* _auth = nullptr;

private:
    void OnCreate() final { Initialize(); }

    Task<> ResumeUser();
    Task<bool> SignInAsNewUser();
    Task<bool> FinishMerge(IdentityClient::Aside aside);
    /// After the backend has refused a merge left from an earlier run: the signed-in user stays when the guest has
    /// nothing to merge any more, and the guest comes back when its account can't join.
    Task<bool> SettleRefusedMerge(IdentityClient::Aside aside, std::string srcToken, Ref<UserConfiguration> account,
                                  IdentityClient::User forUser);
    Task<bool> FinishDeletion(IdentityClient::Aside aside);
    /// Tries again whatever hasn't succeeded: a failed exchange, something set aside.
    Routine<> KeepTrying();
    bool NeedsTryingAgain() const;
    Task<bool> TryAgain();

    Ref<Tessaro::Animations::TesAnimator> progressAnim;
    Ref<Label> progressText;
    Ref<ObjectEvent<Ref<UserConfiguration>>> userUpdatedObjectEvent;
    Ref<AuthUserObjectEvent> authUserUpdateObjectEvent;
    ConfigEvent userUpdatedEvent;

    std::string _caption;
    Task<> _resuming;
    Task<bool> _signingInAnonymously;
    /// The identity user whose account `user` holds; null while the app acts for nobody.
    IdentityClient::User _actingFor;
    int _busy = 0;
};

}  // namespace AuthImplementation
