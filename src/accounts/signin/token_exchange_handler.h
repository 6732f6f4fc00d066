#pragma once

#include <optional>

#include "accounts/signin/account_journal.h"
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
/// each change of identity user on `authUserUpdateObjectEvent`.
///
/// Every step that changes whom the app acts for (the start, a sign-in, a log-out, a deletion, a retry) takes its turn
/// in one queue, and never overlaps another. Before a step asks the backend or the identity service to merge or delete
/// anything, its whole intent is in the journal, and it is carried out as written, in this run or a later one.
class TokenExchangeHandler : public ASignInHandler {
public:
    static void Describe(Type<TokenExchangeHandler>& type);

    Task<> Initialize() final;
    bool UserExists() const final;
    Task<bool> SignInAnonymously() final;
    /// The log-out waits its turn behind the steps asked for before it, and then logs out the user who was signed in
    /// when it was asked for, if that user still is.
    void LogOut() final;

    /// Whether the app acts for the identity user's account now, rather than for nobody.
    bool HasAccount() const;

protected:
    using Intent = AccountJournal::Intent;
    using Turn = StepQueue::Turn;

    explicit TokenExchangeHandler(std::string caption) : _caption(std::move(caption)) {}

    /// Logs what a sign-in throws, and takes it as a failure.
    static Task<bool> OrFalse(Task<bool> signIn);

    /// A place in the queue of steps; the step runs once `Reached` has ended, and ends its turn with it.
    Turn JoinQueue() { return _steps.Join(); }

    /// Signs the identity service's current user in to the backend and acts for that account. `quietly` for a retry,
    /// whose failure is no news. When it fails, `refused` (if given) tells whether the backend refused the user, rather
    /// than giving no answer. Within a turn.
    Task<bool> SignInJwt(bool quietly = false, bool* refused = nullptr);
    /// The backend's account of the identity user of `idToken`, in an account of its own; null when the backend
    /// refuses or can't be reached, which `refused` (if given) tells apart.
    Task<Ref<UserConfiguration>> Exchange(std::string idToken, bool quietly, bool* refused = nullptr);
    /// The same, for the current identity user; a refusal is asked once more with a renewed ID token.
    Task<Ref<UserConfiguration>> ExchangeForCurrentUser(bool quietly, bool* refused = nullptr);
    /// Acts for that account from now on, if `forUser` is still the identity user. Announces it.
    bool ActFor(const UserConfiguration& account, const IdentityClient::User& forUser);
    /// Acts for nobody until the next exchange, because the identity user changes or its account is gone.
    void ActForNobody();
    /// Acts for nobody, and says so, once a renewal has signed out a user whom the service no longer accepts.
    void NoteSignedOut();
    /// Makes the guest's sign-in the current one again, if another has taken its place.
    void ReturnTo(const IdentityClient::Session& guest);
    /// Carries out, oldest first, what the journal holds. False while some of it can't be finished yet. Within a turn.
    Task<bool> FinishIntents();
    /// Finishes the merges into `user` that the journal holds, which a step replacing or deleting that user would put
    /// out of reach. False while some of it can't be finished yet. Within a turn.
    Task<bool> FinishIntentsOf(IdentityClient::User user);
    Task<bool> FinishIntent(Intent intent);
    /// Whether the guest of a link that the journal holds is now the permanent user of its e-mail, as the identity
    /// service tells; settles the intent once that is known, and gives nothing while it isn't.
    Task<std::optional<bool>> WhetherLinked(Intent intent);
    /// Whether the guest's account is gone into the other one: asks the backend for the guest's account. Nothing when
    /// that can't be told.
    Task<std::optional<bool>> HasJoined(std::string guestToken, std::string guestAccountId, std::string intoAccountId);
    /// Deletes the backend account of those tokens, and asks the backend whether it is gone: true once it is, false
    /// while the backend keeps it, nothing when that can't be told; `stale` (if given) tells when that is because the
    /// tokens have expired, and `refused` when the backend turned the deletion down, as it would again.
    Task<std::optional<bool>> DeleteAccount(Ref<UserConfiguration> account, bool* stale = nullptr,
                                            bool* refused = nullptr);
    /// `ActFor`, quietly nothing when `forUser` isn't the identity user.
    void ActForIfCurrent(const UserConfiguration& account, const IdentityClient::User& forUser);
    void AnnounceUser();
    /// Tells who the identity service's user is now: nobody after a log-out or a deletion.
    void AnnounceIdentityUser();
    void LogAuthUser() const;
    void LogUserConfiguration() const;
    AccountJournal& Journal();

    Ref<UserConfiguration> user;
    Ref<AvatarsServer> server;
    /// Null until `Initialize` has passed its checks; every sign-in fails until then.
    IdentityClient* _auth = nullptr;

private:
    void OnCreate() final { Initialize(); }

    Task<> ResumeUser();
    Task<bool> SignInAsNewUser(Turn turn);
    /// A new guest, when nobody is signed in. Within a turn.
    Task<bool> NewGuest();
    /// Signs `asked` out, and nobody else: should another user have taken their place meanwhile, nothing happens.
    Task<> SignOutInTurn(Turn turn, IdentityClient::User asked);
    /// An `identity.json.aside` left by an earlier version goes into the journal, once.
    void TakeEarlierAside();
    Task<bool> FinishMerge(Intent intent);
    /// After the backend has refused a merge for good: the other user stays when the guest has nothing to merge any
    /// more, and the guest comes back when its account can't join.
    Task<bool> SettleRefusedMerge(Intent intent, std::string guestToken, Ref<UserConfiguration> into);
    Task<bool> FinishDeletion(Intent intent);
    Task<bool> FinishLink(Intent intent);
    /// Deletes the backend account of the intent's user with tokens fresh from an exchange, as `DeleteAccount` does.
    Task<std::optional<bool>> DeleteAccountOf(Intent intent, bool* refused);
    /// Tries again whatever hasn't succeeded: a failed exchange, an intent not yet carried out.
    Routine<> KeepTrying();
    bool NeedsTryingAgain() const;
    Task<bool> TryAgain(Turn turn);
    /// The owner's renewal of the account's stale tokens, for every backend request that carries them.
    Task<std::optional<std::string>> RenewBearer(std::string staleToken);
    static Task<std::optional<std::string>> NoRenewal();
    Task<bool> RenewTokens();

    Ref<Tessaro::Animations::TesAnimator> progressAnim;
    Ref<Label> progressText;
    Ref<ObjectEvent<Ref<UserConfiguration>>> userUpdatedObjectEvent;
    Ref<AuthUserObjectEvent> authUserUpdateObjectEvent;
    ConfigEvent userUpdatedEvent;

    std::string _caption;
    Task<> _resuming;
    StepQueue _steps;
    std::unique_ptr<AccountJournal> _journal;
    /// The identity user whose account `user` holds; null while the app acts for nobody.
    IdentityClient::User _actingFor;
    Task<bool> _renewing;
    /// The last tokens renewed, so that requests that failed with them at once all ask again.
    std::string _renewedFrom;
};

}  // namespace AuthImplementation
