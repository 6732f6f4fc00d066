#pragma once

#include "world.h"

namespace Sandbox {

/// The account that the request's bearer stands for: an access token or an account key. Refuses with 401 otherwise,
/// and with 403 when the query's "user_id" names someone else.
Account& Authenticate(World& world, const Request& request);

/// The account of an identity user, opened with its starter avatars at first use.
Account& AccountOf(World& world, const IdentityUser& user);

std::string IssueAccessToken(const World& world, const Account& account);

/// For inspection: the id of the account that an identity user signs in to, or the empty text when it has none yet.
std::string AccountIdOfIdentityUser(World& world, const std::string& userId);

/// Journals that `caller` had these avatars deleted: "kind" ("account", "avatar" or "scan"), "caller", "callerLogins"
/// and "avatarIds", so that a test can tell a deletion that was asked for from a loss.
void NoteDeletion(World& world, const std::string& kind, const Account& caller,
                  const std::vector<std::string>& avatarIds);
std::vector<std::string> AvatarIdsOf(const World& world, const std::string& accountId);

}  // namespace Sandbox
