#pragma once

#include <span>
#include <string>

#include "app/app.h"

namespace Mirrorling {

struct CommandLine {
    /// Throws `std::invalid_argument` for what it doesn't understand.
    static CommandLine Parse(std::span<const std::string> arguments);
    static const char* Usage();

    AppOptions options;
    bool wantsHelp = false;
};

}  // namespace Mirrorling
