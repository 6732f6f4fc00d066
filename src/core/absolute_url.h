#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Mirrorling {

/// The parts of "scheme://host/path?query#fragment", with their percent-escapes as they stand.
struct AbsoluteUrl {
    /// Nothing for a text of another form, or with a blank or a control character in it.
    static std::optional<AbsoluteUrl> Parse(std::string_view text);

    std::string scheme;
    std::string host;   ///< With the port.
    std::string path;   ///< Begins with "/".
    std::string query;  ///< Without the first "?".
};

}  // namespace Mirrorling
