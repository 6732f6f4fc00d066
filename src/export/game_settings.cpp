/*
 * Describes an export target's fields to the type system, registers the target and its registry,
 * and turns its game type into a name.
 */
#include "export/game_settings.h"

#include <array>

namespace Vorn::GamesExport {

MIRRORLING_REGISTER(GameSettings);
MIRRORLING_REGISTER(GamesSettingsRegistry);

void GameSettings::Describe(Type<GameSettings>& type) {
    using Self = GameSettings;
    type.Field("game", &Self::game).Field("title", &Self::title).Field("body", &Self::body);
    type.Field("exportedText", &Self::exportedText).Field("icon", &Self::icon);
    type.Field("downloadExportEvent", &Self::downloadExportEvent);
    type.Field("checkStatusEvent", &Self::checkStatusEvent).Field("checkAvatarEvent", &Self::checkAvatarEvent);
    type.Field("createExportEvent", &Self::createExportEvent);
    type.Field("createExportFailedEvent", &Self::createExportFailedEvent);
}

std::string GameSettings::GameName() const {
    // The fourth begins with a Cyrillic letter, and whatever compares names must spell it so.
    constexpr std::array kNames{"Model", "GTA", "VRChat", "\u0421haracterCreator", "BlendShapes", "Metahuman"};
    // The enumerator's number is the index, so the names must keep the order of `GameType`: VRChat
    // is 2 and gives "VRChat". `at` throws for a number past the end.
    return kNames.at(static_cast<std::size_t>(game));
}

}  // namespace Vorn::GamesExport
