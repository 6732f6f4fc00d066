/*
 * Parses, hashes and prints three-part version numbers.
 */
#include "shell/glue/version.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "core/text.h"

namespace Mirrorling {
namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::uint32_t kHashFactor = 397;

}  // namespace

Version::Version(std::string_view text) {
    // Without a digit the search gives npos, which the minimum turns into the whole length, so all
    // three numbers stay 0.
    text.remove_prefix(std::min(text.find_first_of(kDigits), text.size()));
    for (int* number : {&Major, &Minor, &Fix}) {
        const std::string_view digits = text.substr(0, text.find_first_not_of(kDigits));
        *number = Parse(digits);
        text.remove_prefix(digits.size());
        // Stops at the first character that is no dot: "v1.12-beta" gives 1, 12 and 0.
        if (digits.empty() || !text.starts_with('.')) break;
        text.remove_prefix(1);
    }
}

int Version::Parse(std::string_view text) {
    const std::int64_t number = ParseInteger(Trim(text)).value_or(0);
    return std::in_range<int>(number) ? static_cast<int>(number) : 0;
}

std::int32_t Version::Hash() const {
    // The factor is unsigned, so large products wrap around instead of overflowing a signed int.
    return static_cast<std::int32_t>((((Major * kHashFactor) ^ Minor) * kHashFactor) ^ Fix);
}

std::string Version::ToString() const {
    return fmt::format("v{}.{}.{}", Major, Minor, Fix);
}

}  // namespace Mirrorling
