#pragma once

#include <functional>

#include "engine/content/syntax.h"

namespace Mirrorling::Syntax {

using FindDefinition = std::function<const Definition*(std::string_view name)>;

/// The value with every constant, parameter and template put in its place and all overrides merged.
Value Expand(const Value& value, const FindDefinition& find);

}  // namespace Mirrorling::Syntax
