#pragma once

#include <string>

#include "core/task.h"

namespace Mirrorling {
class Texture;
}

namespace Vorn::Avatars {

/// A scan's preview picture: from its file beside the scan's cached models, or else from `url`, and then saved there.
/// A file that can't be decoded is deleted and fetched again; a scan id that is no safe name goes without the cache.
/// Empty when neither gives a picture.
Task<Ref<Texture>> LoadPreview(std::string scanId, std::string url);

}  // namespace Vorn::Avatars
