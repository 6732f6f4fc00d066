#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/files.h"

namespace Mirrorling {

/// An empty folder that is removed with its contents at the end of the test.
class TempFolder {
public:
    TempFolder() {
        const char* root = std::getenv("TMPDIR");
        _path = std::string(root ? root : "/tmp") + "/mirrorling-test-XXXXXX";
        if (!mkdtemp(_path.data())) throw std::runtime_error("Cannot make " + _path);
    }
    TempFolder(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    const std::string& Path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

}  // namespace Mirrorling
