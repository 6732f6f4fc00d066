#pragma once

#include <string_view>

/// The providers that the handlers know, each with the form of its token.
namespace AuthImplementation::SocialSignInVendors {

/// An ID token and an access token, joined by "&".
inline constexpr std::string_view Apple = "apple";
/// An access token.
inline constexpr std::string_view Facebook = "facebook";
/// An ID token.
inline constexpr std::string_view Google = "google";

}  // namespace AuthImplementation::SocialSignInVendors
