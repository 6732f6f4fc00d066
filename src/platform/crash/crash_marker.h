#pragma once

#include <string>

namespace Mirrorling {

/// While it lives, a fatal signal writes its name to a file before it takes its usual course. One at a time.
class CrashMarker {
public:
    explicit CrashMarker(std::string path);
    CrashMarker(const CrashMarker&) = delete;
    ~CrashMarker();

private:
    std::string _path;
};

}  // namespace Mirrorling
