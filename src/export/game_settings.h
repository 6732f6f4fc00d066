#pragma once

#include "engine/ui/sprite.h"
#include "framework/events/channels.h"
#include "framework/events/root_data_asset.h"

namespace Vorn::GamesExport {

/// One export target. Its cell and its handler know each other only through these channels (see docs/export.md).
class GameSettings final : public NestedDataAsset {
public:
    enum class GameType { Model, GTA, VRChat, CharacterCreator, BlendShapes, Metahuman };

    static void Describe(Type<GameSettings>& type);

    std::string GameName() const;
    /// Whether the export is filed as a request, and answered by e-mail.
    bool IsRequestedByEmail() const { return game == GameType::GTA || game == GameType::VRChat; }

    GameType game = GameType::Model;
    std::string title, body, exportedText;
    Sprite icon;
    /// Has the cell word its button for a status.
    CallbackList<std::string> OnStatusCaption;

    Ref<StringObjectEvent> downloadExportEvent;
    /// The primary asks and the secondary answers: with an `ExportStatus` or a URL, and with "true" or "false".
    Ref<StringTwoStateEvent> checkStatusEvent, checkAvatarEvent;
    /// Primary: "create" or "restart". Secondary: the cell should ask for the status again.
    Ref<StringTwoStateEvent> createExportEvent;
    Ref<StringObjectEvent> createExportFailedEvent;
};

/// The targets, in the order of the carousel.
class GamesSettingsRegistry final : public RootDataAsset {};

/// The answers on a status channel, apart from the URL of a finished export.
namespace ExportStatus {
inline constexpr const char* Request = "request";  ///< It has not been asked for yet.
inline constexpr const char* Free = "Free";        ///< It can be made at once.
inline constexpr const char* Queued = "queued";
inline constexpr const char* Processing = "processing";
inline constexpr const char* Failure = "failure";
inline constexpr const char* Download = "download";  ///< The URL that came before is to be fetched now.
}  // namespace ExportStatus

}  // namespace Vorn::GamesExport
