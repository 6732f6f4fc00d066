#pragma once

#include "world.h"

namespace Sandbox {

/// The user whose ID token this is, or null when the token is not genuine, has expired or outlived its user.
IdentityUser* UserOfIdToken(World& world, const std::string& token);

/// The user with that e-mail and password, or null.
IdentityUser* UserOfPassword(World& world, const std::string& email, const std::string& password);

/// Registers a user. Refuses a malformed or taken e-mail and a weak password.
IdentityUser& AddIdentityUser(World& world, const std::string& email, const std::string& password);

/// Whom a sign-in provider's token stands for, or the empty text. With no real provider to ask, every token that
/// starts with "sandbox-" is a user of its own.
std::string ProviderUserId(const std::string& token);

}  // namespace Sandbox
