#include "accounts/signin/token_exchange_handler.h"

#include "accounts/signin/cloud_services_manager.h"
#include "backend/avatars/avatars_server.h"
#include "core/app_run.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/text.h"
#include "engine/ui/label.h"
#include "framework/web/requests.h"
#include "platform/identity/identity_client.h"
#include "ui/animation/tes_animator.h"

namespace AuthImplementation {
namespace {

/// The backend's name for the identity service.
constexpr const char* kIdentityVendor = "firebase";
constexpr double kFirstRetrySeconds = 2;
constexpr double kLongestRetrySeconds = 60;
/// In the data folder.
constexpr const char* kJournalFile = "account_journal.json";

}  // namespace

void TokenExchangeHandler::Describe(Type<TokenExchangeHandler>& type) {
    using Self = TokenExchangeHandler;
    type.Extends<ASignInHandler>().Field("user", &Self::user).Field("server", &Self::server);
    type.Field("progressAnim", &Self::progressAnim).Field("progressText", &Self::progressText);
    type.Field("userUpdatedObjectEvent", &Self::userUpdatedObjectEvent);
    type.Field("authUserUpdateObjectEvent", &Self::authUserUpdateObjectEvent);
    type.Field("userUpdatedEvent", &Self::userUpdatedEvent);
}

Task<> TokenExchangeHandler::Initialize() {
    if (progressAnim) progressAnim->Play("init");
    co_await CloudServices::CloudServicesManager::Init();
    if (!user || !server) {
        Log::Error("There is no attached Events. Please check {}", Split(GetType().fullName, ".").back());
        co_return;
    }
    if (!_resuming) _resuming = ResumeUser();
    // Every caller waits, because only then is it known whether the service still accepts the stored user.
    co_await _resuming;
}

Task<> TokenExchangeHandler::ResumeUser() {
    const Turn turn = JoinQueue();
    co_await turn.Reached();
    if (IdentityClient& identity = Service<IdentityClient>(); identity.IsAvailable()) _auth = &identity;
    if (progressText) progressText->SetText(_caption);
    if (_auth) {
        Requests::RenewBearersWith([self = Ref<TokenExchangeHandler>(this)](std::string staleToken) {
            return self ? self->RenewBearer(std::move(staleToken)) : NoRenewal();
        });
        Log::Guard([&] { TakeEarlierAside(); });
        co_await OrFalse(FinishIntents());
    }
    if (!HasAccount()) co_await OrFalse(SignInJwt());
    if (_auth) KeepTrying();
    if (!progressAnim) co_return;
    progressAnim->Play("sign", [display = Ref<SceneObject>(&progressAnim->GetObject())] {
        if (display) display->SetActive(false);
    });
}

bool TokenExchangeHandler::UserExists() const {
    return _auth && _auth->CurrentUser();
}

bool TokenExchangeHandler::HasAccount() const {
    if (!UserExists() || !user || !user->HasAccount() || !_actingFor) return false;
    return _actingFor->userId == _auth->CurrentUser()->userId;
}

AccountJournal& TokenExchangeHandler::Journal() {
    if (!_journal) _journal = std::make_unique<AccountJournal>(Folders::Current().data + "/" + kJournalFile, *_auth);
    return *_journal;
}

Task<bool> TokenExchangeHandler::SignInAnonymously() {
    if (!_auth) co_return false;
    co_return co_await OrFalse(SignInAsNewUser(JoinQueue()));
}

Task<bool> TokenExchangeHandler::SignInAsNewUser(Turn turn) {
    co_await turn.Reached();
    co_return co_await NewGuest();
}

Task<bool> TokenExchangeHandler::NewGuest() {
    // Whoever has signed in while this waited its turn stays; so does a guest, whom the service keeps.
    if (UserExists()) co_return HasAccount() || co_await SignInJwt();
    if (!co_await _auth->SignInAnonymously()) {
        Log::Error("Couldn't log in Anonymously");
        co_return false;
    }
    Log::Message("New Anonymous User");
    co_return co_await SignInJwt();
}

void TokenExchangeHandler::LogOut() {
    if (!_auth) return;
    // The user asked to log out whom the screen showed then, and nobody who takes their place before its turn.
    SignOutInTurn(JoinQueue(), _auth->CurrentUser());
}

Task<> TokenExchangeHandler::SignOutInTurn(Turn turn, IdentityClient::User asked) {
    co_await turn.Reached();
    if (const IdentityClient::User current = _auth->CurrentUser();
        !asked || !current || current->userId != asked->userId) {
        // A sign-in that failed brought the guest back, say: had the user waited, no log-out would have been offered.
        Log::Message("Nobody was logged out, as the user to log out had left before the log-out's turn");
        co_return;
    }
    // Once the user is gone, a guest still to be merged into its account could be reached by nobody.
    if (!co_await FinishIntentsOf(asked)) {
        Log::Warning("Nobody was logged out, as a merge into the account can't be finished yet");
        co_return;
    }
    _auth->SignOut();
    ActForNobody();
    AnnounceIdentityUser();
    Log::Message("Logged Out");
}

Task<bool> TokenExchangeHandler::OrFalse(Task<bool> signIn) {
    try {
        co_return co_await signIn;
    } catch (const IdentityError& refusal) {
        // A wrong password and the like are the user's to mend, and no fault to report.
        if (refusal.IsUsersSlip()) {
            Log::Warning(refusal.what());
        } else {
            Log::Exception();
        }
    } catch (const std::exception&) {
        Log::Exception();
    }
    co_return false;
}

Task<bool> TokenExchangeHandler::SignInJwt(bool quietly, bool* refused) {
    if (!UserExists() || !user || !server) co_return false;
    const IdentityClient::User forUser = _auth->CurrentUser();
    if (_actingFor && _actingFor->userId != forUser->userId) ActForNobody();
    LogAuthUser();
    AnnounceIdentityUser();
    // A user whose deletion waits to be finished is acted for no more: the account may be gone already. Nor is one into
    // whose account a merge waits, as the guest's avatars may not be there yet.
    if (Journal().IsBeingDeleted(forUser->userId) || Journal().IsBeingMergedInto(forUser->userId)) {
        ActForNobody();
        co_return false;
    }
    const Ref<UserConfiguration> account = co_await ExchangeForCurrentUser(quietly, refused);
    co_return account&& ActFor(*account, forUser);
}

Task<Ref<UserConfiguration>> TokenExchangeHandler::ExchangeForCurrentUser(bool quietly, bool* refused) {
    const IdentityClient::User forUser = _auth->CurrentUser();
    bool refusedNow = false;
    std::string idToken;
    try {
        idToken = co_await _auth->IdToken();
    } catch (const IdentityError&) {
        NoteSignedOut();
        throw;
    }
    Ref<UserConfiguration> account = co_await Exchange(std::move(idToken), true, &refusedNow);
    if (!account && refusedNow && _auth->CurrentUser() == forUser) {
        // A refused token may have expired by the backend's clock though not by this one: it is renewed, and the
        // backend asked once more. A user whom the identity service no longer has is signed out by the renewal.
        std::string fresh;
        try {
            fresh = co_await _auth->FreshIdToken();
        } catch (const IdentityError& error) {
            Log::Warning("The refused identity token can't be renewed: {}", error.reason);
            NoteSignedOut();
        }
        if (!fresh.empty() && _auth->CurrentUser() == forUser) {
            account = co_await Exchange(std::move(fresh), quietly, &refusedNow);
            if (refused) *refused = refusedNow;
            co_return account;
        }
    }
    if (!account && !quietly) Log::Error("Couldn't log in JWT");
    if (refused) *refused = refusedNow;
    co_return account;
}

Task<Ref<UserConfiguration>> TokenExchangeHandler::Exchange(std::string idToken, bool quietly, bool* refused) {
    // The app's own account takes the answers only once the backend has confirmed them all.
    const auto account = Create<UserConfiguration>();
    const UserConfiguration::LoginOutcome outcome = co_await account->TrySocialLogin(server, idToken, kIdentityVendor);
    if (refused) *refused = outcome == UserConfiguration::LoginOutcome::Refused;
    if (outcome != UserConfiguration::LoginOutcome::Taken) {
        if (quietly) {
            Log::Message("Still no account for the identity user");
        } else {
            Log::Error("Couldn't log in JWT");
        }
        co_return nullptr;
    }
    co_await account->WhoAmI(server);
    co_return account;
}

bool TokenExchangeHandler::ActFor(const UserConfiguration& account, const IdentityClient::User& forUser) {
    const IdentityClient::User current = _auth->CurrentUser();
    if (!current || !forUser || current->userId != forUser->userId) {
        Log::Message("The identity user changed while its account was looked up");
        return false;
    }
    const bool another = user->UserId() != account.UserId() || !user->HasAccount();
    user->TakeAccountOf(account);
    _actingFor = current;
    _renewedFrom.clear();
    // Its avatars are fetched afresh: others may have joined them since they were last listed in this run.
    if (another) server->UserAvatar().Users().Erase(user->UserId());
    LogUserConfiguration();
    AnnounceUser();
    return true;
}

void TokenExchangeHandler::NoteSignedOut() {
    // The identity service no longer accepts the user, and the renewal that heard so has signed it out.
    if (_auth->CurrentUser()) return;
    ActForNobody();
    AnnounceIdentityUser();
}

void TokenExchangeHandler::ActForNobody() {
    _actingFor = nullptr;
    _renewedFrom.clear();
    if (!user || !user->HasAccount()) return;
    user->Clear();
    AnnounceUser();
}

void TokenExchangeHandler::ReturnTo(const IdentityClient::Session& guest) {
    const IdentityClient::User current = _auth->CurrentUser();
    if (!current || current->userId != _auth->UserOf(guest)->userId) _auth->ResumeSession(guest);
    AnnounceIdentityUser();
}

Task<bool> TokenExchangeHandler::FinishIntents() {
    std::vector<std::uint64_t> numbers;
    for (const Intent& intent : Journal().Intents()) numbers.push_back(intent.number);
    bool finished = true;
    for (const std::uint64_t number : numbers) {
        // Each is carried out as it was written down, whoever is signed in now.
        if (const Intent* intent = Journal().Find(number); intent && !co_await OrFalse(FinishIntent(*intent))) {
            finished = false;
        }
    }
    co_return finished;
}

Task<bool> TokenExchangeHandler::FinishIntentsOf(IdentityClient::User user) {
    if (!user) co_return true;
    std::vector<std::uint64_t> numbers;
    for (const Intent& intent : Journal().Intents()) {
        if (intent.kind == AccountJournal::Kind::Merge && intent.stage == AccountJournal::Stage::Merging &&
            intent.IntoUserId() == user->userId) {
            numbers.push_back(intent.number);
        }
    }
    bool finished = true;
    for (const std::uint64_t number : numbers) {
        if (const Intent* intent = Journal().Find(number); intent && !co_await OrFalse(FinishIntent(*intent))) {
            finished = false;
        }
    }
    co_return finished;
}

Task<bool> TokenExchangeHandler::FinishIntent(Intent intent) {
    switch (intent.kind) {
        case AccountJournal::Kind::Merge: co_return co_await FinishMerge(std::move(intent));
        case AccountJournal::Kind::Delete: co_return co_await FinishDeletion(std::move(intent));
        case AccountJournal::Kind::Link: co_return co_await FinishLink(std::move(intent));
    }
    co_return false;
}

Task<std::optional<bool>> TokenExchangeHandler::WhetherLinked(Intent intent) {
    if (const IdentityClient::User current = _auth->CurrentUser(); !current || current->userId != intent.UserId()) {
        // The guest is signed in no more, and what the service holds of it shows nowhere.
        Journal().Remove(intent.number);
        co_return false;
    }
    IdentityClient::User found;
    try {
        found = co_await _auth->LookUp();
    } catch (const IdentityError& error) {
        if (!error.IsRefusal()) {
            Log::Message("Whether the guest has been linked is not known yet: {}", error.reason);
            co_return std::nullopt;
        }
        // The service has no such user to tell of any more.
        Log::Warning("Whether the guest has been linked can't be told: {}", error.reason);
        Journal().Remove(intent.number);
        co_return false;
    } catch (const std::exception&) {
        Log::Message("Whether the guest has been linked is not known yet");
        co_return std::nullopt;
    }
    Journal().Remove(intent.number);
    co_return !found->isAnonymous;
}

Task<bool> TokenExchangeHandler::FinishLink(Intent intent) {
    const std::optional<bool> linked = co_await WhetherLinked(std::move(intent));
    if (!linked) co_return false;
    if (*linked) {
        // The guest is the user of that e-mail now: it is shown so, and its account takes the e-mail.
        Log::Message("The guest's link had happened, though its reply was lost");
        co_await SignInJwt(true);
    }
    co_return true;
}

Task<bool> TokenExchangeHandler::FinishMerge(Intent intent) {
    if (intent.stage == AccountJournal::Stage::Switching) {
        // The merge was never asked for, so the guest's account is as it was: the sign-in is taken back.
        Log::Message("A sign-in was cut short: back to the guest");
        ReturnTo(*intent.user);
        ActForNobody();
        Journal().Remove(intent.number);
        co_return true;
    }
    std::string guestToken, intoToken;
    try {
        guestToken = co_await _auth->IdTokenOf(intent.user);
    } catch (const IdentityError& error) {
        if (!error.IsRefusal()) throw;
        // With the guest's sign-in, the only way to its account is gone.
        Log::Warning("A merge can't be finished, as its guest is gone: {}", error.reason);
        Journal().Remove(intent.number);
        co_return true;
    }
    bool intoGone = false;
    try {
        intoToken = co_await _auth->IdTokenOf(intent.into);
    } catch (const IdentityError& error) {
        if (!error.IsRefusal()) throw;
        intoGone = true;
    }
    Ref<UserConfiguration> into;
    bool refused = false;
    if (!intoGone) into = co_await Exchange(intoToken, true, &refused);
    if (!intoGone && !into && !refused) co_return false;
    if (!into || (!intent.intoAccountId.empty() && into->UserId() != intent.intoAccountId)) {
        // Settled as a merge that fails: what became of the guest's account decides.
        Log::Warning("A merge can't be finished, as the account to merge into is gone");
        co_return co_await SettleRefusedMerge(std::move(intent), guestToken, nullptr);
    }
    // The merge may or may not have happened, and asking for it again does no harm.
    if (!co_await into->MoveIdentity(server, guestToken, intoToken, &refused)) {
        // Asked again, a refusal would come again: what became of the guest's account decides.
        if (!refused) co_return false;
        co_return co_await SettleRefusedMerge(std::move(intent), guestToken, into);
    }
    Log::Message("Anonymous user merged");
    Journal().Remove(intent.number);
    ActForIfCurrent(*into, _auth->UserOf(*intent.into));
    co_return true;
}

Task<bool> TokenExchangeHandler::SettleRefusedMerge(Intent intent, std::string guestToken,
                                                    Ref<UserConfiguration> into) {
    bool guestRefused = false;
    const Ref<UserConfiguration> guest = co_await Exchange(guestToken, true, &guestRefused);
    if (!guest && !guestRefused) co_return false;
    Journal().Remove(intent.number);
    if (!guest || (into && guest->UserId() == into->UserId())) {
        // The guest has no account of its own: it never had one, or it joined this one already.
        Log::Message("The guest has nothing left to merge");
        if (into) ActForIfCurrent(*into, _auth->UserOf(*intent.into));
        co_return true;
    }
    // The guest's account can't join the other one. The guest comes back, as a sign-in in this run would leave it,
    // unless somebody else has signed in since.
    Log::Warning("Cannot merge anonymous user");
    const IdentityClient::User current = _auth->CurrentUser();
    if (current && current->userId != intent.IntoUserId()) co_return true;
    ReturnTo(*intent.user);
    co_return ActFor(*guest, _auth->CurrentUser());
}

Task<bool> TokenExchangeHandler::FinishDeletion(Intent intent) {
    if (intent.stage == AccountJournal::Stage::DeletingAccount) {
        bool stale = intent.accessToken.empty();
        bool refused = false;
        std::optional<bool> gone;
        if (!stale) {
            const auto account = Create<UserConfiguration>();
            account->id = intent.accountId;
            account->access_token = intent.accessToken;
            gone = co_await DeleteAccount(account, &stale, &refused);
            if (!gone && !stale) co_return false;
        }
        // Tokens that have expired are traded for new ones.
        if (stale) gone = co_await DeleteAccountOf(intent, &refused);
        if (gone == false && refused) {
            // The backend keeps the account, and would turn the deletion down again: settled as a deletion that fails,
            // the user stays.
            Log::Warning("The backend did not delete the account, which stays");
            Journal().Remove(intent.number);
            co_return true;
        }
        if (gone != true) co_return false;
        intent.stage = AccountJournal::Stage::DeletingUser;
        Journal().Update(intent);
    }
    // The account and its avatars are gone, so the deletion has happened, whatever becomes of the way of signing in.
    if (const IdentityClient::User current = _auth->CurrentUser(); current && current->userId == intent.UserId()) {
        _auth->SignOut();
        ActForNobody();
        AnnounceIdentityUser();
    }
    try {
        co_await _auth->DeleteUserOf(intent.user);
    } catch (const IdentityError& error) {
        if (!error.IsRefusal()) {
            Log::Warning("The deleted account's sign-in is still to be deleted: {}", error.reason);
            co_return false;
        }
        // Its account and avatars are gone all the same; only the way of signing in stays.
        Log::Warning("The identity service keeps the deleted account's user: {}", error.reason);
    }
    Journal().Remove(intent.number);
    co_return true;
}

Task<std::optional<bool>> TokenExchangeHandler::DeleteAccount(Ref<UserConfiguration> account, bool* stale,
                                                              bool* refused) {
    const bool acknowledged = co_await account->DeleteMySelf(server, refused);
    // The backend says whether the account is still there: a reply that was lost may have been a yes, and a yes that
    // came from anything but the backend is none.
    const std::optional<bool> gone = co_await account->IsGone(server, stale);
    if (acknowledged && gone == false)
        Log::Warning("The deletion was acknowledged, but the backend still has the account");
    co_return gone;
}

Task<std::optional<bool>> TokenExchangeHandler::DeleteAccountOf(Intent intent, bool* refused) {
    std::string idToken;
    try {
        idToken = co_await _auth->IdTokenOf(intent.user);
    } catch (const IdentityError& error) {
        if (!error.IsRefusal()) throw;
        // The identity user is gone, and with it the only way to the account.
        Log::Warning("The user of the account to delete is gone: {}", error.reason);
        co_return true;
    }
    bool exchangeRefused = false;
    const Ref<UserConfiguration> account = co_await Exchange(idToken, true, &exchangeRefused);
    if (!account) co_return exchangeRefused ? std::optional(true) : std::nullopt;
    // An account other than the one written down is one that the exchange has just opened, because that one is gone
    // already: it goes too, as nothing but the user being deleted reaches it.
    co_return co_await DeleteAccount(account, nullptr, refused);
}

Task<std::optional<bool>> TokenExchangeHandler::HasJoined(std::string guestToken, std::string guestAccountId,
                                                          std::string intoAccountId) {
    // The guest's sign-in leads to the account that it has joined.
    const Ref<UserConfiguration> guest = co_await Exchange(std::move(guestToken), true);
    if (guest && guest->UserId() == intoAccountId) co_return true;
    if (guest && guest->UserId() == guestAccountId) co_return false;
    co_return std::nullopt;
}

void TokenExchangeHandler::ActForIfCurrent(const UserConfiguration& account, const IdentityClient::User& forUser) {
    const IdentityClient::User current = _auth->CurrentUser();
    if (!current || !forUser || current->userId != forUser->userId) return;
    AnnounceIdentityUser();
    ActFor(account, current);
}

void TokenExchangeHandler::TakeEarlierAside() {
    const IdentityClient::Aside aside = _auth->EarlierAside();
    if (!aside.session) {
        _auth->DropEarlierAside();
        return;
    }
    Intent intent{.user = aside.session};
    const IdentityClient::User current = _auth->CurrentUser();
    if (aside.step == "switch") {
        intent.kind = AccountJournal::Kind::Merge;
        intent.stage = AccountJournal::Stage::Switching;
    } else if (aside.step == "merge" && current && !current->isAnonymous &&
               current->userId != _auth->UserOf(*aside.session)->userId) {
        // That version didn't write down whom the merge was for. Only the user signed in to can be, while still signed
        // in; a merge into anybody else is never asked for.
        intent.kind = AccountJournal::Kind::Merge;
        intent.stage = AccountJournal::Stage::Merging;
        intent.into = _auth->KeepSession();
    } else if (aside.step == "delete") {
        // That version set a deletion aside only once the backend's account was gone.
        intent.kind = AccountJournal::Kind::Delete;
        intent.stage = AccountJournal::Stage::DeletingUser;
    } else {
        Log::Warning("A step left by an earlier version can't be finished as it was meant: {}", aside.step);
        _auth->DropEarlierAside();
        return;
    }
    Journal().Add(std::move(intent));
    _auth->DropEarlierAside();
}

Routine<> TokenExchangeHandler::KeepTrying() {
    double wait = kFirstRetrySeconds;
    while (true) {
        co_await Delay(wait);
        // A step that runs or waits will leave things as they are to be; its outcome is tried again afterwards.
        if (_steps.IsBusy() || !NeedsTryingAgain()) {
            wait = kFirstRetrySeconds;
            continue;
        }
        const bool done = co_await OrFalse(TryAgain(JoinQueue()));
        wait = done ? kFirstRetrySeconds : std::min(2 * wait, kLongestRetrySeconds);
    }
}

bool TokenExchangeHandler::NeedsTryingAgain() const {
    return !HasAccount() || (_journal && !_journal->IsEmpty());
}

Task<bool> TokenExchangeHandler::TryAgain(Turn turn) {
    co_await turn.Reached();
    if (!co_await FinishIntents()) co_return false;
    if (HasAccount()) co_return true;
    if (!UserExists()) co_return co_await NewGuest();
    co_return co_await SignInJwt(true);
}

Task<std::optional<std::string>> TokenExchangeHandler::NoRenewal() {
    co_return std::nullopt;
}

Task<std::optional<std::string>> TokenExchangeHandler::RenewBearer(std::string staleToken) {
    if (!user || staleToken.empty()) co_return std::nullopt;
    if (staleToken != user->access_token) {
        // Renewed already, for another request that was refused the same tokens.
        if (staleToken == _renewedFrom && HasAccount()) co_return user->access_token;
        co_return std::nullopt;
    }
    if (!HasAccount()) co_return std::nullopt;
    if (!_renewing.IsRunning()) _renewing = OrFalse(RenewTokens());
    co_await _renewing;
    if (staleToken == _renewedFrom && HasAccount()) co_return user->access_token;
    co_return std::nullopt;
}

Task<bool> TokenExchangeHandler::RenewTokens() {
    const IdentityClient::User forUser = _auth->CurrentUser();
    const std::string stale = user->access_token;
    const std::string accountId = user->UserId();
    const Ref<UserConfiguration> account = co_await ExchangeForCurrentUser(true);
    // Only the same user's same account takes them, and only while no step has changed whom the app acts for.
    const IdentityClient::User current = _auth->CurrentUser();
    if (!account || account->UserId() != accountId || user->access_token != stale || !current ||
        current->userId != forUser->userId) {
        co_return false;
    }
    user->TakeAccountOf(*account);
    _renewedFrom = stale;
    Log::Message("The account's tokens were renewed");
    co_return true;
}

void TokenExchangeHandler::AnnounceIdentityUser() {
    if (authUserUpdateObjectEvent) authUserUpdateObjectEvent->Invoke(_auth->CurrentUser());
}

void TokenExchangeHandler::AnnounceUser() {
    if (userUpdatedObjectEvent) userUpdatedObjectEvent->Invoke(user);
    userUpdatedEvent.Invoke(user);
}

void TokenExchangeHandler::LogAuthUser() const {
    const IdentityUser& current = *_auth->CurrentUser();
    Log::Message("Identity user: anonymous={} email={} id={}", current.isAnonymous, current.email, current.userId);
}

void TokenExchangeHandler::LogUserConfiguration() const {
    // `user_id` stays out: after a QR connection it is an access token.
    Log::Message("Account: id={} device_id={} email={} full_name={}", user->id, user->device_id, user->email,
                 user->full_name);
}

}  // namespace AuthImplementation
