/*
 * Lets callers read and replace the clipboard's text without knowing the platform.
 */
#pragma once

#include <string>

namespace Mirrorling {

class Clipboard {
public:
    virtual ~Clipboard() = default;

    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

}  // namespace Mirrorling
