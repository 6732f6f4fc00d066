#pragma once

#include "core/namespaces.h"

/// How the app is known to the store and the backend.
namespace Mirrorling::AppInfo {

inline constexpr const char* kName = "Mirrorling";
inline constexpr const char* kIdentifier = "app.mirrorling";
inline constexpr const char* kVersion = "1.0.0";

}  // namespace Mirrorling::AppInfo
