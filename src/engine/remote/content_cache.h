#pragma once

#include <functional>

#include "core/task.h"
#include "engine/remote/catalog.h"

/// Downloaded content in the data folder. Every file there is named by a hash, so nothing that a catalog says can lead
/// out of it. A source is a URL, or a local path for content that is being authored.
namespace Mirrorling::ContentCache {

/// The catalog at the source, or its last good copy when the server can't be reached. Fails with the reason.
Task<Catalog> FetchCatalog(std::string source);

/// The path of the file, after downloading it unless a copy with the right hash is there. Fails with the reason.
Task<std::string> FetchFile(CatalogFile file, std::string catalogSource, std::function<void(float)> progress);

}  // namespace Mirrorling::ContentCache
