#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/namespaces.h"

namespace Mirrorling {

struct Version {
    Version(int major, int minor, int fix) : Major(major), Minor(minor), Fix(fix) {}
    /// From the first run of up to three dotted numbers anywhere in the text. What is missing or too large is 0.
    explicit Version(std::string_view text);

    /// The whole text as a number, or 0.
    static int Parse(std::string_view text);

    int CompareTo(const Version& other) const { return (*this > other) - (*this < other); }
    auto operator<=>(const Version&) const = default;
    std::int32_t Hash() const;
    std::string ToString() const;

    int Major = 0, Minor = 0, Fix = 0;
};

}  // namespace Mirrorling
