#pragma once

#include "world.h"

namespace Sandbox {

constexpr Seconds SignedUrlLifetime = 7 * Day;

/// A URL that allows one method on one object for at least `SignedUrlLifetime`. Keys need no escaping.
std::string SignedUrl(const World& world, const std::string& method, const std::string& key);

/// A presigned upload, {"url", "params"}: the URL takes a PUT of the bytes or a form POST with the params.
Json PresignUpload(const World& world, const std::string& key);

/// Where an object is stored. Refuses a key that is not a plain relative path.
Path ObjectFile(const World& world, const std::string& key);

void RemoveObject(World& world, const std::string& key);

}  // namespace Sandbox
