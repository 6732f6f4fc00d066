#include "backend/channels.h"

MIRRORLING_REGISTER(Vorn::Avatars::Events::ServerObjectEvent);
MIRRORLING_REGISTER(Vorn::Avatars::Events::ServerUserConfigurationObjectEvent);
MIRRORLING_REGISTER(Vorn::Avatars::Events::ScanServerObjectEvent);
MIRRORLING_REGISTER(Vorn::Avatars::Events::ServerAvatarConfigurationObjectEvent);
MIRRORLING_REGISTER(Vorn::AssetsSDK::AssetsServerObjectEvent);
