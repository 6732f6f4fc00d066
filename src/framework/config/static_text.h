#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/namespaces.h"

namespace Mirrorling {

/// A constant of this type in a source file lets configuration URLs name a value as "{Type.Field}".
class StaticText {
public:
    using Getter = std::string (*)();

    StaticText(const char* type, const char* field, Getter getter);

    /// Nothing for an unknown type; "" for an unknown field of a known one.
    static std::optional<std::string> Find(std::string_view type, std::string_view field);
};

}  // namespace Mirrorling
