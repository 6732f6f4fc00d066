#pragma once

#include <string>
#include <vector>

#include "core/task.h"

namespace Mirrorling {

struct SharePayload {
    std::vector<std::string> texts = {};
    std::vector<std::string> files = {};  // paths
};

/// The system's sheet that hands texts and files over to the user's other apps.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    /// Ends when the sheet has closed, and answers whether the user took anything from it. Whatever was taken is a
    /// copy by then, so the caller may delete the files. Never fails.
    virtual Task<bool> Share(SharePayload payload) = 0;
};

}  // namespace Mirrorling
