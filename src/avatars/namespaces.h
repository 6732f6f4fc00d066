#pragma once

#include "framework/namespaces.h"

class GltfCustomAsset;

namespace Vorn::AvatarsSDK::Configurations {
class AvatarConfiguration;
}  // namespace Vorn::AvatarsSDK::Configurations

namespace Vorn::Avatars {
class AvatarGltfImport;
namespace Events {}
}  // namespace Vorn::Avatars

/// Everything from the avatar library up sees its names unqualified.
namespace Mirrorling {
using namespace Vorn::Avatars;
using namespace Vorn::Avatars::Events;
using namespace Vorn::AvatarsSDK::Configurations;
}  // namespace Mirrorling
