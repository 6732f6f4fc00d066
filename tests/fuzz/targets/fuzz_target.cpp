/*
 * Joins and splits inputs of several parts at one separator, and aborts on a broken promise, which
 * libFuzzer reports as a crash.
 */
#include "fuzz/targets/fuzz_target.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Mirrorling::Fuzz {

std::string JoinParts(std::initializer_list<std::string_view> parts) {
    return fmt::to_string(fmt::join(parts, kSeparator));
}

std::string_view TakePart(std::string_view& input) {
    const std::string_view part = input.substr(0, input.find(kSeparator));
    // The last part has no separator after it, so the removal stops at the input's end.
    input.remove_prefix(std::min(part.size() + kSeparator.size(), input.size()));
    return part;
}

void Require(bool holds, std::string_view promise) {
    if (holds) return;
    fmt::print(stderr, "Broken promise: {}\n", promise);
    std::abort();
}

}  // namespace Mirrorling::Fuzz
