/*
 * Queues each well-formed link heard on its own channel until MarkHandled erases it and then
 * announces the reset.
 */
#include "avatars/factory/linked_avatars_event.h"

#include "core/text.h"

namespace Mirrorling {

MIRRORLING_REGISTER(LinkedAvatarsEvent);

LinkedAvatarsEvent::LinkedAvatarsEvent() {
    OnEvent.Add(nullptr, [this](const std::string& avatarIdAndToken) {
        const std::vector<std::string> parts = Split(avatarIdAndToken, "&");
        // "reset" splits into one part, so it never gets queued as a link.
        if (parts.size() == 2) _waiting.push_back({parts[0], parts[1]});
    });
}

std::optional<LinkedAvatarsEvent::Link> LinkedAvatarsEvent::Next() const {
    return _waiting.empty() ? std::nullopt : std::optional(_waiting.back());
}

void LinkedAvatarsEvent::MarkHandled(const Link& link) {
    std::erase(_waiting, link);
    Invoke("reset");
}

}  // namespace Mirrorling
