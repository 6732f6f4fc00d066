#pragma once

#include "world.h"

namespace Sandbox {

/// The account that the request's bearer stands for: an access token or an account key. Refuses with 401 otherwise,
/// and with 403 when the query's "user_id" names someone else.
Account& Authenticate(World& world, const Request& request);

/// The account of an identity user, opened with its starter avatars at first use.
Account& AccountOf(World& world, const IdentityUser& user);

std::string IssueAccessToken(const World& world, const Account& account);

}  // namespace Sandbox
