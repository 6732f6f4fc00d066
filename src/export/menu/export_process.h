#pragma once

#include "core/task.h"
#include "engine/scene/engine_event.h"
#include "engine/ui/label.h"
#include "export/game_settings.h"

namespace Vorn::GamesExport {

/// A cell's side of the export: it passes the buttons on to the target's handler, turns the answers into events that
/// content shows, and fetches an export that is ready. It belongs beside a `GameCellView`.
class ExportProcess final : public SceneComponent {
public:
    static void Describe(Type<ExportProcess>& type);

    void CheckAvatarStatus();
    void CheckAvatar();
    void StartExport();
    void Retry();
    Task<> Download();

    EngineEvent<> onCheckAvatarSuccess;
    /// The target will want an e-mail address.
    EngineEvent<> onRequestWithEmail;
    EngineEvent<> onFree, onRequest, onGameProcessing, onGameExportCreated, onGameProcessingFail,
        onGameProcessingSuccess;
    EngineEvent<> onDownloadDone, onSharingDone;

private:
    void OnStart() override;
    void OnDestroy() override;
    void CheckStatus(const std::string& status);
    void OnCheckAvatar(const std::string& result);

    Ref<Label> progressText;

    Ref<GameSettings> _data;  // empty while idle
    std::string _exportUrl;
};

}  // namespace Vorn::GamesExport
