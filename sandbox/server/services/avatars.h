#pragma once

#include "world.h"

namespace Sandbox {

/// A new avatar with a new scan, whose result will be the account's next sample person.
Avatar& AddAvatar(World& world, const std::string& accountId);

/// Refuses with 404 when there is no such avatar.
Avatar& FindAvatar(World& world, const std::string& id);

/// The same, for an avatar that must belong to the request's account.
Avatar& OwnAvatar(World& world, const Request& request, const std::string& id);

/// Removes a scan together with its upload and its avatar.
void RemoveScan(World& world, std::string scanId);

Json AvatarRecord(const Avatar& avatar);

}  // namespace Sandbox
