#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Sandbox {

std::string RandomHex(size_t bytes);
std::string RandomUuid();

/// Digests are returned in lower-case hexadecimal.
std::string Md5(std::string_view data);
std::string Sha256(std::string_view data);
std::string Sign(std::string_view secret, std::string_view data);
std::string HashPassword(std::string_view password, std::string_view salt);

/// Compares in constant time.
bool SameSecret(std::string_view a, std::string_view b);

/// A JSON Web Token (HS256) with the given claims text.
std::string MakeJwt(std::string_view secret, std::string_view claims);
/// The claims text, or nothing unless the token was made with this secret.
std::optional<std::string> ReadJwt(std::string_view secret, std::string_view token);

}  // namespace Sandbox
