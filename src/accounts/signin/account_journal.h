#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/task.h"
#include "platform/identity/identity_client.h"

namespace AuthImplementation {

using namespace Mirrorling;

/// The steps that change the backend or the identity service for somebody, each written down in full before the first
/// request that could change anything, and kept until it has been carried out or settled. A run that ends half-way
/// leaves them to the next. Several can wait at once, oldest first. The file holds sign-ins, so only its owner can read
/// it; it is written beside itself and renamed into place.
class AccountJournal {
public:
    enum class Kind { Merge, Delete, Link };

    /// How far an intent got, which tells what is left to do.
    enum class Stage {
        /// A merge: the guest is being traded for the other user, and no merge has been asked for yet.
        Switching,
        /// A merge: asked for, or about to be; it may have happened.
        Merging,
        /// A deletion: the backend's account may or may not be gone yet.
        DeletingAccount,
        /// A deletion: the backend's account is gone, the identity user is still to be deleted.
        DeletingUser,
        /// A link of a guest to an e-mail: asked for, and it may have happened.
        Linking,
    };

    struct Intent {
        std::uint64_t number = 0;
        Kind kind = Kind::Merge;
        Stage stage = Stage::Switching;
        /// The guest to be merged or linked, or the user to be deleted.
        std::shared_ptr<const IdentityClient::Session> user;
        /// That user's backend account; empty when it wasn't known.
        std::string accountId;
        /// A deletion's access token to that account, so that the account is deleted, not one that an exchange would
        /// open in its place once it is gone. It opens nothing that the sign-in beside it doesn't.
        std::string accessToken;
        /// A merge's other user, and the account into which the guest's is merged; unset before `Merging`.
        std::shared_ptr<const IdentityClient::Session> into;
        std::string intoAccountId;
        /// A link's e-mail.
        std::string email;

        std::string UserId() const;
        std::string IntoUserId() const;
    };

    AccountJournal(std::string file, IdentityClient& identity);

    const std::vector<Intent>& Intents() const { return _intents; }
    bool IsEmpty() const { return _intents.empty(); }
    /// The intent of that number, or null once it is settled.
    const Intent* Find(std::uint64_t number) const;
    /// Whether a deletion of that identity user waits.
    bool IsBeingDeleted(const std::string& userId) const;
    /// Whether a merge into that identity user may have been asked for, and waits for its outcome.
    bool IsBeingMergedInto(const std::string& userId) const;

    /// Each of these is on disk when it returns, and throws when it can't be: a step must not go on unrecorded.
    std::uint64_t Add(Intent intent);
    void Update(const Intent& intent);
    void Remove(std::uint64_t number);

private:
    void Load();
    void Save() const;

    std::string _file;
    IdentityClient& _identity;
    std::vector<Intent> _intents;
    std::uint64_t _lastNumber = 0;
};

/// The steps that change whom the app acts for run one at a time, in the order in which they were asked for.
class StepQueue {
public:
    /// A place in the line, held for the whole of one step. Leaving it, also by being destroyed while waiting, lets the
    /// next step go on.
    class Turn {
    public:
        Turn(StepQueue& queue, std::uint64_t number) : _queue(&queue), _number(number) {}
        Turn(Turn&& other) noexcept
            : _queue(std::exchange(other._queue, nullptr)),
              _number(other._number),
              _reached(std::move(other._reached)) {}
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        ~Turn();

        /// Ends when every step asked for before this one has ended.
        Task<> Reached() const;

    private:
        friend class StepQueue;
        StepQueue* _queue;
        std::uint64_t _number;
        Task<> _reached;
    };

    /// Takes a place at the end of the line at once, so that the order is that of the calls.
    Turn Join();
    /// Whether a step runs or waits.
    bool IsBusy() const { return !_line.empty(); }

private:
    struct Place {
        std::uint64_t number;
        Completion<> turn;
    };

    void Leave(std::uint64_t number);

    std::vector<Place> _line;
    std::uint64_t _lastNumber = 0;
};

}  // namespace AuthImplementation
