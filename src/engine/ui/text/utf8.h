#pragma once

#include <string>
#include <string_view>

namespace Mirrorling {

/// Each malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
/// The number of 16-bit units that the text takes in UTF-16.
int Utf16Length(std::string_view text);

}  // namespace Mirrorling
