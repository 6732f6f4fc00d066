#pragma once

#include "backend/account/user_configuration.h"
#include "backend/avatars/avatars_server.h"

namespace Vorn::GamesExport {

/// What decides whether an avatar can be exported, shared or deleted.
enum class AvatarStanding { Embedded, Failed, Computing, Linked, Ready };

AvatarStanding StandingOf(std::string_view scanStatus);

/// The scan status that is cached for one of the user's avatars; empty for an unknown avatar.
std::string CachedScanStatus(const AvatarsServer& server, const UserConfiguration& user, const std::string& avatarId);

}  // namespace Vorn::GamesExport
