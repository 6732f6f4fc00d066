#pragma once

#include "backend/account/user_configuration.h"
#include "backend/assets/assets_server.h"
#include "backend/avatars/avatar_configuration.h"
#include "backend/avatars/avatars_server.h"
#include "backend/scans/scan_server.h"
#include "framework/events/object_event.h"

/// Each of these holds a settings asset: it is raised once the asset has been read, and `Last()` reaches it.
namespace Vorn::Avatars::Events {

class ServerObjectEvent : public ObjectEvent<Ref<AvatarsServer>> {};
class ServerUserConfigurationObjectEvent : public ObjectEvent<Ref<UserConfiguration>> {};
class ScanServerObjectEvent : public ObjectEvent<Ref<ScanServer>> {};
class ServerAvatarConfigurationObjectEvent : public ObjectEvent<Ref<AvatarConfiguration>> {};

}  // namespace Vorn::Avatars::Events

namespace Vorn::AssetsSDK {

class AssetsServerObjectEvent : public ObjectEvent<Ref<AssetsServer>> {};

}  // namespace Vorn::AssetsSDK
