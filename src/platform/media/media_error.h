#pragma once

#include <stdexcept>

namespace Mirrorling {

/// A video or a camera could not be opened, read or written.
class MediaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Mirrorling
