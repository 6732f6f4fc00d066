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
    const Turn turn = JoinQueue();
    co_await turn.Reached();
    if (!co_await ReadyToReplaceTheUser()) co_return false;
    const Credential credential = Credential::Email(email, password);
    const bool signedIn = co_await OrFalse(SignInWithEmail(credential));
    // Had the user waited for the deletion to end, the e-mail would have been a new one, and so it is now.
    if (!signedIn && std::exchange(_deletedOnTheWay, false)) co_return co_await OrFalse(SignInWithEmail(credential));
    co_return signedIn;
}

Task<bool> IdentitySignInHandler::SignInSocial(std::string socialToken, std::string vendor) {
    if (!_auth || socialToken.empty() || vendor.empty()) co_return false;
    const Turn turn = JoinQueue();
    co_await turn.Reached();
    if (!co_await ReadyToReplaceTheUser()) co_return false;
    const Credential credential = CredentialOf(socialToken, vendor);
    const bool signedIn = co_await OrFalse(SignInWithProvider(credential, vendor));
    if (!signedIn && std::exchange(_deletedOnTheWay, false)) {
        co_return co_await OrFalse(SignInWithProvider(credential, vendor));
    }
    co_return signedIn;
}

Task<bool> IdentitySignInHandler::ReadyToReplaceTheUser() {
    if (co_await OrFalse(FinishIntentsOf(_auth->CurrentUser()))) co_return true;
    Log::Warning("The sign-in waits for a merge into the current user's account");
    co_return false;
}

Task<> IdentitySignInHandler::DeleteUser() {
    if (!_auth) co_return;
    // The user confirmed the deletion of whom the screen showed then, and of nobody who signs in before its turn.
    const IdentityClient::User confirmed = _auth->CurrentUser();
    const Turn turn = JoinQueue();
    co_await turn.Reached();
    if (!UserExists() || !user || !server) co_return;
    if (!confirmed || _auth->CurrentUser()->userId != confirmed->userId) {
        throw Vorn::Authorization::StepRefused(
            "Another user signed in before the deletion's turn, so none was deleted");
    }
    if (!HasAccount()) {
        // Asked again while the backend's answer to the first deletion is awaited: that one goes on, and its end is
        // what there is to tell.
        if (Journal().IsBeingDeleted(confirmed->userId)) {
            Log::Message("The account's deletion is on its way already");
            co_return;
        }
    }
    // A guest still to be merged into the account would be out of reach once it is gone; and it may have joined it.
    if (!co_await OrFalse(FinishIntentsOf(confirmed))) {
        throw Vorn::Authorization::StepRefused("A merge into the account can't be finished yet, so none was deleted");
    }
    // Whoever the screen shows while the app acts for nobody, nothing of theirs is touched.
    if (!HasAccount()) throw Vorn::Authorization::StepRefused("No account is signed in, so none was deleted");
    // The backend's account goes first: with the identity user gone, nothing could reach it any more. Which user and
    // which account are on disk before the backend hears of it.
    const auto account = Create<UserConfiguration>();
    account->TakeAccountOf(*user);
    Intent intent{.kind = AccountJournal::Kind::Delete,
                  .stage = AccountJournal::Stage::DeletingAccount,
                  .user = _auth->KeepSession(),
                  .accountId = account->UserId(),
                  .accessToken = account->access_token};
    intent.number = Journal().Add(intent);
    const std::optional<bool> gone = co_await DeleteAccount(account);
    if (gone == false) {
        Journal().Remove(intent.number);
        throw std::runtime_error("The backend did not delete the account");
    }
    if (!gone) {
        // Neither "deleted" nor "not deleted" would be true yet. The intent stays, and is finished once the backend
        // answers; meanwhile the app acts for nobody.
        Log::Warning("Whether the account is deleted is not known yet; the deletion goes on later");
        ActForNobody();
        AnnounceIdentityUser();
        co_return;
    }
    intent.stage = AccountJournal::Stage::DeletingUser;
    Journal().Update(intent);
    // The rest is the identity user's, which stays on disk until the service has deleted it, now or on a later try.
    co_await OrFalse(FinishIntent(intent));
    Log::Message("User Deleted");
}

Task<bool> IdentitySignInHandler::SignInWithEmail(Credential credential) {
    const std::vector<std::string> providers = co_await _auth->FetchProvidersForEmail(credential.email);
    const bool registered = providers.empty() && co_await RegisterEmail(credential);
    co_return co_await (registered ? SignInJwt() : SwitchUser(credential, "the identity service"));
}

Task<bool> IdentitySignInHandler::RegisterEmail(Credential credential) {
    if (!IsUserAnonymous()) {
        try {
            co_await _auth->CreateUser(credential.email, credential.password);
        } catch (const IdentityError& error) {
            if (error.reason != IdentityError::kEmailExists) throw;
            co_return false;
        }
        co_return true;
    }
    // A link whose reply is lost may have happened all the same, and the service then holds the guest as the e-mail's
    // user: until it has told, the link is on disk, in this run and the next.
    const std::uint64_t link = Journal().Add({.kind = AccountJournal::Kind::Link,
                                              .stage = AccountJournal::Stage::Linking,
                                              .user = _auth->KeepSession(),
                                              .email = credential.email});
    std::exception_ptr unanswered;
    try {
        co_await _auth->Link(credential);
    } catch (const IdentityError& error) {
        if (!error.IsRefusal()) {
            unanswered = std::current_exception();
        } else {
            Journal().Remove(link);
            if (error.reason != IdentityError::kEmailExists) throw;
            co_return false;
        }
    } catch (const std::exception&) {
        unanswered = std::current_exception();
    }
    if (!unanswered) {
        Journal().Remove(link);
        co_return true;
    }
    if (const Intent* intent = Journal().Find(link); intent && co_await WhetherLinked(*intent) == true) co_return true;
    std::rethrow_exception(unanswered);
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
    if (IsUserAnonymous() && !co_await SettleLinksOtherThan(credential)) co_return false;
    bool refused = false;
    if (IsUserAnonymous() && !HasAccount() && !co_await SignInJwt(false, &refused) && !refused) co_return false;
    if (!IsUserAnonymous() || !HasAccount()) co_return co_await SignInAs(credential, vendor, {});

    // Until the guest's account has joined the other one, the guest can come back, avatars and all, also in a later
    // run: it is on disk before the identity service hears of the other user.
    // A token renewed now: the merge that sends it may be asked for long after one kept since was last renewed.
    const std::string guestToken = co_await _auth->FreshIdToken();
    Guest guest{.token = guestToken, .session = _auth->KeepSession(), .account = Create<UserConfiguration>()};
    guest.account->TakeAccountOf(*user);
    guest.intent = Journal().Add({.kind = AccountJournal::Kind::Merge,
                                  .stage = AccountJournal::Stage::Switching,
                                  .user = guest.session,
                                  .accountId = guest.account->UserId()});
    std::optional<bool> signedIn;
    try {
        signedIn = co_await SignInAs(credential, vendor, guest);
    } catch (const std::exception&) {
        // Once the merge may have been asked for, only its retry can tell what became of it.
        if (const Intent* intent = Journal().Find(guest.intent);
            intent && intent->stage == AccountJournal::Stage::Switching) {
            BackToTheGuest(guest);
        }
        throw;
    }
    if (signedIn == false) BackToTheGuest(guest);
    // Unknown, the merge stays on disk, and is asked for again until the backend answers.
    co_return signedIn != false;
}

Task<> IdentitySignInHandler::FinishDeletionFirst(IdentityClient::User signedIn) {
    // The user confirmed that user's deletion, and its account is gone: only its way of signing in is left. No account
    // is opened for it, as nothing would reach that account once the deletion is finished.
    Log::Message("The user signed in to is still to be deleted: the deletion is finished first");
    ActForNobody();
    const auto deletion = std::ranges::find_if(Journal().Intents(), [&](const Intent& intent) {
        return intent.kind == AccountJournal::Kind::Delete && intent.UserId() == signedIn->userId;
    });
    const Intent intent = *deletion;
    // Finished, it signs that user out; unfinished too, once the account is gone.
    _deletedOnTheWay = co_await OrFalse(FinishIntent(intent));
    AnnounceIdentityUser();
}

Task<bool> IdentitySignInHandler::SettleLinksOtherThan(Credential credential) {
    // A link of the guest whose reply was lost may have made it the user of another e-mail, whose account is then no
    // guest's to merge. A link to this very e-mail is told by the sign-in itself.
    const std::string guest = _auth->CurrentUser()->userId;
    std::vector<Intent> links;
    for (const Intent& intent : Journal().Intents()) {
        const bool thisEmail = credential.IsPassword() && ToLower(intent.email) == ToLower(credential.email);
        if (intent.kind == AccountJournal::Kind::Link && intent.UserId() == guest && !thisEmail)
            links.push_back(intent);
    }
    for (const Intent& link : links) {
        if (!co_await OrFalse(FinishIntent(link))) {
            Log::Warning("The sign-in waits until it is known whether the guest was linked to another e-mail");
            co_return false;
        }
    }
    co_return true;
}

void IdentitySignInHandler::BackToTheGuest(const Guest& guest) {
    if (!Journal().Find(guest.intent)) return;
    ReturnTo(*guest.session);
    Journal().Remove(guest.intent);
    if (HasAccount()) return;
    ActFor(*guest.account, _auth->CurrentUser());
    Log::Message("Back to the guest, whose avatars stay theirs");
}

Task<std::optional<bool>> IdentitySignInHandler::SignInAs(Credential credential, std::string vendor, Guest guest) {
    if (!co_await _auth->SignIn(credential)) {
        Log::Error("Couldn't log in with {}", vendor);
        co_return false;
    }
    const IdentityClient::User forUser = _auth->CurrentUser();
    if (Journal().IsBeingDeleted(forUser->userId)) {
        co_await FinishDeletionFirst(forUser);
        co_return false;
    }
    if (guest.session && _auth->UserOf(*guest.session)->userId == forUser->userId) {
        // The guest holds that e-mail already, by a link whose reply was lost: it is the same user, with nothing to
        // merge.
        Log::Message("The guest is the e-mail's user already");
        Journal().Remove(guest.intent);
        guest = {};
    }
    ActForNobody();
    LogAuthUser();
    AnnounceIdentityUser();
    const std::string idToken = co_await _auth->IdToken();
    const Ref<UserConfiguration> account = co_await Exchange(idToken, false);
    if (!account) co_return false;
    if (guest.session) {
        // The whole merge is on disk before the backend hears of it: which guest, into which user and account.
        Intent intent = *Journal().Find(guest.intent);
        intent.stage = AccountJournal::Stage::Merging;
        intent.into = _auth->KeepSession();
        intent.intoAccountId = account->UserId();
        Journal().Update(intent);
        if (!co_await account->MoveIdentity(server, guest.token, idToken)) {
            // A merge whose reply was lost has happened all the same: the guest's sign-in leads to the other account.
            const std::optional<bool> joined =
                co_await HasJoined(guest.token, guest.account->UserId(), account->UserId());
            if (!joined) co_return std::nullopt;
            if (!*joined) {
                Log::Warning("Cannot merge anonymous user");
                co_return false;
            }
        }
        Log::Message("Anonymous user merged");
        Journal().Remove(guest.intent);
    }
    co_return ActFor(*account, forUser);
}

}  // namespace AuthImplementation
