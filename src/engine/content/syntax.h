#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

/// The content format (docs/content.md), parsed into values. A block such as `Type name : Base(arguments) { ... }` is a
/// map tagged with its type; what isn't a field is kept under the keys below.
namespace Mirrorling::Syntax {

inline constexpr std::string_view kName = "@name";
inline constexpr std::string_view kBase = "@base";
/// A list for a call; a map for a constant or a template.
inline constexpr std::string_view kArguments = "@arguments";
/// The blocks inside a block: components, children or nested assets.
inline constexpr std::string_view kItems = "@items";

inline constexpr std::string_view kObjectTag = "object";
inline constexpr std::string_view kCallTag = "@call";
/// `$name(arguments) { overrides }`, before it is expanded.
inline constexpr std::string_view kUseTag = "@use";
/// The default of a parameter that has none.
inline constexpr std::string_view kRequiredTag = "@required";

/// A `let` or a `template`.
struct Definition {
    std::string name;
    Value parameters;  // a map of names to defaults
    Value body;
};

struct Document {
    std::vector<Definition> definitions;
    std::vector<Value> blocks;
    std::vector<Value> preloads;
};

/// Throws a `DataError` with the file, line and column.
Document Parse(std::string_view text, std::string fileName);

}  // namespace Mirrorling::Syntax
