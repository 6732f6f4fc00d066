#pragma once

#include <optional>
#include <string_view>

namespace Mirrorling {

/// Seconds since 1970 in UTC of an ISO 8601 text such as "2024-05-01T12:30:00.25+02:00". The time, its seconds and the
/// zone may be left out, a space may stand for the "T", and a text without a zone is taken as UTC.
std::optional<double> ParseDateTime(std::string_view written);

}  // namespace Mirrorling
