#pragma once

#include "framework/events/channels.h"

namespace Mirrorling {

/// Carries "ID&TOKEN" of another user's avatar, and "reset" once that has been handled. Links come before there is a
/// factory, and several at a time, so it also keeps each one until a factory has opened it.
class LinkedAvatarsEvent final : public StringObjectEvent {
public:
    struct Link {
        bool operator==(const Link&) const = default;

        std::string avatarId, token;
    };

    LinkedAvatarsEvent();

    /// The newest of those that wait.
    std::optional<Link> Next() const;
    /// Those that wait, newest first.
    std::vector<Link> Waiting() const { return {_waiting.rbegin(), _waiting.rend()}; }
    void MarkHandled(const Link& link);

private:
    std::vector<Link> _waiting;
};

}  // namespace Mirrorling
