#pragma once

#include <string>

namespace Mirrorling {

/// A user of the identity service.
struct IdentityUser {
    std::string userId;
    std::string email;
    bool isAnonymous = false;
};

}  // namespace Mirrorling
