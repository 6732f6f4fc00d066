#pragma once

#include "framework/namespaces.h"

namespace Vorn {
namespace AvatarsSDK::Configurations {}
namespace ScanSDK::Configurations {}
}  // namespace Vorn

/// Everything above sees the account's and the avatars' names unqualified. Those of `AssetsSDK` and `ScanSDK` repeat
/// some of them, and so keep their prefix.
namespace Mirrorling {
using namespace Vorn::AvatarsSDK;
using namespace Vorn::AvatarsSDK::Configurations;
using namespace Vorn::ScanSDK::Configurations;
}  // namespace Mirrorling
