#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

/// What comes from outside, as libFuzzer feeds it (docs/fuzzing.md).
namespace Mirrorling::Fuzz {

struct Target {
    std::string_view name;
    /// Sound inputs to start from.
    std::vector<std::string> (*seeds)();
    /// Answers whether the input was accepted. Refusing it is no fault; an exception that escapes is one.
    bool (*run)(std::string_view input);
};

extern const Target kModels, kGarments, kReplies, kLinks, kContent;
inline constexpr std::array kTargets{&kModels, &kGarments, &kReplies, &kLinks, &kContent};

/// An input that stands for several files has this between them.
inline constexpr std::string_view kSeparator = "\n--8<--\n";

std::string JoinParts(std::initializer_list<std::string_view> parts);
/// Takes the first part off the input; empty when none is left.
std::string_view TakePart(std::string_view& input);

/// Ends the process when accepted input has broken a promise that no sanitizer knows of.
void Require(bool holds, std::string_view promise);

}  // namespace Mirrorling::Fuzz
