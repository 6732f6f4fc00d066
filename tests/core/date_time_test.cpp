/*
 * Checks date parsing against seconds since 1970 in UTC, with an empty result for text that isn't
 * a complete, valid date.
 */
#include "core/date_time.h"

#include <gtest/gtest.h>

namespace Mirrorling {
namespace {

TEST(ParseDateTime, ReadsTheFormsThatServersWriteAndNothingElse) {
    // Offsets are taken off: 14:30:15+02:00 is 12:30:15 UTC, and 11:00-0130 is 12:30:00, fifteen
    // seconds earlier.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1970-01-02", 86400},
        {"2024-02-29T12:30:15", 1709209815},
        {"2024-02-29 12:30:15.500000Z", 1709209815.5},
        {"2024-02-29T14:30:15+02:00", 1709209815},
        {"2024-02-29T11:00-0130", 1709209800},
        {"2023-02-29T12:30:15", {}},
        {"2024-02-29T24:00:00", {}},
        {"2024-02-29T12:30:15Zulu", {}},
        {"Unknown", {}},
        {"", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseDateTime(text), expected) << text;
}

}  // namespace
}  // namespace Mirrorling
