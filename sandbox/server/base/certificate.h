#pragma once

#include "base/files.h"

namespace Sandbox {

struct Certificate {
    Path certificateFile;
    Path keyFile;
};

/// The self-signed certificate for 127.0.0.1 and localhost kept in `folder`, made when it is not there yet.
Certificate LoadOrMakeCertificate(const Path& folder);

}  // namespace Sandbox
