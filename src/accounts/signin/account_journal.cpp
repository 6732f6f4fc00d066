/*
 * Keeps the unfinished merges, deletions and links in a JSON file, and lines up the steps that run
 * one after another. The constructor reads the file into `_intents`; after that the lookups search
 * memory, and each change rewrites the file from it. The queue shares no state with the journal:
 * `Join` appends a place, the turn's destructor gives it up, and that wakes whoever stands first
 * next.
 */
#include "accounts/signin/account_journal.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/app_run.h"
#include "core/files.h"
#include "core/json.h"
#include "core/log.h"

namespace AuthImplementation {
namespace {

// These words are the file format: with one changed, `Load` would leave out the entries already
// written with the old word.
constexpr std::array<std::pair<AccountJournal::Kind, std::string_view>, 3> kKinds{{
    {AccountJournal::Kind::Merge, "merge"},
    {AccountJournal::Kind::Delete, "delete"},
    {AccountJournal::Kind::Link, "link"},
}};
constexpr std::array<std::pair<AccountJournal::Stage, std::string_view>, 5> kStages{{
    {AccountJournal::Stage::Switching, "switching"},
    {AccountJournal::Stage::Merging, "merging"},
    {AccountJournal::Stage::DeletingAccount, "deletingAccount"},
    {AccountJournal::Stage::DeletingUser, "deletingUser"},
    {AccountJournal::Stage::Linking, "linking"},
}};

template <class Enum, std::size_t N>
std::string_view NameOf(const std::array<std::pair<Enum, std::string_view>, N>& names, Enum value) {
    // The result is used unchecked, so an enumerator without a row in its table must not get here.
    // Reading is different: `ValueOf` has to expect any word.
    return std::ranges::find(names, value, &std::pair<Enum, std::string_view>::first)->second;
}

template <class Enum, std::size_t N>
std::optional<Enum> ValueOf(const std::array<std::pair<Enum, std::string_view>, N>& names, std::string_view name) {
    const auto found = std::ranges::find(names, name, &std::pair<Enum, std::string_view>::second);
    return found == names.end() ? std::nullopt : std::optional(found->first);
}

}  // namespace

std::string AccountJournal::Intent::UserId() const {
    // A session is opaque here, so the identity client has to tell whose it is. Without a session
    // the id is empty.
    return user ? Service<IdentityClient>().UserOf(*user)->userId : "";
}

std::string AccountJournal::Intent::IntoUserId() const {
    return into ? Service<IdentityClient>().UserOf(*into)->userId : "";
}

AccountJournal::AccountJournal(std::string file, IdentityClient& identity)
    : _file(std::move(file)), _identity(identity) {
    Load();
}

const AccountJournal::Intent* AccountJournal::Find(std::uint64_t number) const {
    // The pointer leads into `_intents`, so an `Add` or `Remove` can leave it dangling. Copy the
    // intent before awaiting anything.
    const auto found = std::ranges::find(_intents, number, &Intent::number);
    return found == _intents.end() ? nullptr : &*found;
}

bool AccountJournal::IsBeingDeleted(const std::string& userId) const {
    return std::ranges::any_of(_intents, [&](const Intent& intent) {
        // Each intent needs a `user`, as this and `Save` dereference it unchecked. `Load` drops
        // entries without one; whoever calls `Add` has to set it.
        return intent.kind == Kind::Delete && _identity.UserOf(*intent.user)->userId == userId;
    });
}

bool AccountJournal::IsBeingMergedInto(const std::string& userId) const {
    return std::ranges::any_of(_intents, [&](const Intent& intent) {
        // A merge still at `Switching` doesn't count: its `into` is unset, and its id would come
        // out empty.
        return intent.kind == Kind::Merge && intent.stage == Stage::Merging && intent.IntoUserId() == userId;
    });
}

std::uint64_t AccountJournal::Add(Intent intent) {
    // Whatever number the caller set is replaced. A failed save uses its number up: after 4, a
    // failed `Add` takes 5 and the next one gets 6, so no two intents of a run share a number.
    intent.number = ++_lastNumber;
    _intents.push_back(std::move(intent));
    try {
        Save();
    } catch (...) {
        // The new intent is still the last, so this takes back just that one, and memory again
        // holds what it held before the call.
        _intents.pop_back();
        throw;
    }
    return _lastNumber;
}

void AccountJournal::Update(const Intent& intent) {
    const auto found = std::ranges::find(_intents, intent.number, &Intent::number);
    if (found == _intents.end()) throw std::logic_error("An intent that is settled can't change");
    const Intent before = *found;
    *found = intent;
    try {
        Save();
    } catch (...) {
        *found = before;
        throw;
    }
}

void AccountJournal::Remove(std::uint64_t number) {
    // An unknown number is no error and leaves the file alone, so an intent may be removed twice.
    if (std::erase_if(_intents, [&](const Intent& intent) { return intent.number == number; }) == 0) return;
    // Should the file keep it, the next run finds it settled, or settles it once more as it would have.
    Log::Guard([&] { Save(); });
}

void AccountJournal::Load() {
    if (!FileExists(_file)) return;
    try {
        const Value journal = Json::Parse(ReadText(_file), _file);
        for (const Value& entry : journal["intents"].Items()) {
            Intent intent;
            const std::optional<Kind> kind = ValueOf(kKinds, entry["kind"].TextOr());
            const std::optional<Stage> stage = ValueOf(kStages, entry["stage"].TextOr());
            intent.user = _identity.ReadSession(entry["user"]);
            // One unreadable entry costs only itself. An exception ends the loop instead, and the
            // entries read until then stay.
            if (!kind || !stage || !intent.user) {
                Log::Warning("A step of the account journal cannot be read, and is left out");
                continue;
            }
            intent.kind = *kind;
            intent.stage = *stage;
            // Numbers aren't written to the file but dealt out anew in its order, so they mean
            // nothing beyond this run. Of three entries with an unreadable second, the others
            // become 1 and 2.
            intent.number = ++_lastNumber;
            intent.accountId = entry["accountId"].TextOr();
            intent.accessToken = entry["accessToken"].TextOr();
            if (entry.Find("into")) intent.into = _identity.ReadSession(entry["into"]);
            intent.intoAccountId = entry["intoAccountId"].TextOr();
            intent.email = entry["email"].TextOr();
            // A merge at `Switching` needs only its guest and is kept without `into`. From
            // `Merging` on, the other user is needed to find out what became of it.
            if (intent.stage == Stage::Merging && !intent.into) {
                Log::Warning("A merge of the account journal doesn't say for whom it is, and is left out");
                continue;
            }
            _intents.push_back(std::move(intent));
        }
    } catch (const std::exception& error) {
        Log::Warning("The account journal cannot be read: {}", error.what());
    }
}

void AccountJournal::Save() const {
    if (_intents.empty()) {
        // With nothing left to do there is no file at all, which `Load` takes for an empty
        // journal.
        if (FileExists(_file) && !RemovePath(_file)) throw std::runtime_error("Cannot remove " + _file);
        return;
    }
    Value intents = Value::List();
    for (const Intent& intent : _intents) {
        Value entry = Value::Map({{"kind", std::string(NameOf(kKinds, intent.kind))},
                                  {"stage", std::string(NameOf(kStages, intent.stage))},
                                  {"user", _identity.WriteSession(*intent.user)},
                                  {"accountId", intent.accountId}});
        if (!intent.accessToken.empty()) entry.Set("accessToken", intent.accessToken);
        if (!intent.email.empty()) entry.Set("email", intent.email);
        if (intent.into) {
            entry.Set("into", _identity.WriteSession(*intent.into));
            entry.Set("intoAccountId", intent.intoAccountId);
        }
        intents.Push(std::move(entry));
    }
    WriteFile(_file, Json::Write(Value::Map({{"intents", intents}})));
}

StepQueue::Turn::~Turn() {
    // A turn that was moved from has no queue any more, so a place is given up once, by the turn
    // that ended up with it.
    if (_queue) _queue->Leave(_number);
}

Task<> StepQueue::Turn::Reached() const {
    return _reached;
}

StepQueue::Turn StepQueue::Join() {
    Place place{.number = ++_lastNumber, .turn = {}};
    // With nobody ahead, the turn is reached before anyone awaits it. Otherwise `Leave` resolves
    // it later.
    if (_line.empty()) place.turn.Resolve();
    Turn turn(*this, place.number);
    turn._reached = place.turn.GetTask();
    _line.push_back(std::move(place));
    return turn;
}

void StepQueue::Leave(std::uint64_t number) {
    const auto found = std::ranges::find(_line, number, &Place::number);
    if (found == _line.end()) return;
    // Only the first place passes the turn on. With 5, 6 and 7 in line, 6 leaving early wakes
    // nobody, as 5 still runs; when 5 leaves, 7 is next.
    const bool first = found == _line.begin();
    _line.erase(found);
    if (first && !_line.empty()) _line.front().turn.Resolve();
}

}  // namespace AuthImplementation
